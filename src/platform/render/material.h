#pragma once
// A material: a shader name and named colour, float and texture properties, loaded from a
// JSON file under assets/materials/:
//
//   {"shader": "standard", "color": "#RRGGBB",
//    "colors": {"_EmissionColor": "#000000"}, "floats": {"_Metallic": 0.2},
//    "textures": {"_DiffuseMap": "textures/wrap_1.png"},
//    "mainTexture": "textures/asphalt.png", "mainTextureOffset": [0, 0],
//    "mainTextureScale": [1, 1], "emission": "#000000"}
//
// The main colour is the colour property "_Color", the main texture "_MainTex" and the
// emission "_EmissionColor". Every change bumps `version` so the renderer knows to re-read.
// Renderers share loaded materials; MeshRenderer hands out per-object copies on request.

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>

namespace kerbside {

class Assets;
class Texture;

class Material {
public:
    static constexpr const char* assetKind = "material";
    static constexpr const char* mainColorName = "_Color";
    static constexpr const char* mainTextureName = "_MainTex";
    static constexpr const char* emissionName = "_EmissionColor";

    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}
    // A per-object copy: same properties, its own version, name marked as an instance.
    Material(const Material& other);
    Material& operator=(const Material& other);

    std::string name; // file path for loaded materials
    std::string shader = "standard";

    bool hasColor(const std::string& property) const;
    // White when the property is missing.
    glm::vec4 getColor(const std::string& property) const;
    void setColor(const std::string& property, glm::vec4 value);
    glm::vec4 color() const { return getColor(mainColorName); }
    void setColor(glm::vec4 value) { setColor(mainColorName, value); }

    bool hasFloat(const std::string& property) const;
    float getFloat(const std::string& property, float fallback = 0.0f) const;
    void setFloat(const std::string& property, float value);

    bool hasTexture(const std::string& property) const;
    Texture* getTexture(const std::string& property) const; // null when missing
    void setTexture(const std::string& property, Texture* texture);
    Texture* mainTexture() const { return getTexture(mainTextureName); }
    void setMainTexture(Texture* texture) { setTexture(mainTextureName, texture); }

    glm::vec2 mainTextureOffset() const { return mainTextureOffset_; }
    void setMainTextureOffset(glm::vec2 offset);
    glm::vec2 mainTextureScale() const { return mainTextureScale_; }
    void setMainTextureScale(glm::vec2 scale);

    const std::map<std::string, glm::vec4>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, Texture*>& textures() const { return textures_; }

    // Bumped on every change.
    unsigned version() const { return version_; }

    static std::unique_ptr<Material> load(Assets& assets, const std::string& path,
                                          std::string& error);

private:
    std::map<std::string, glm::vec4> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, Texture*> textures_;
    glm::vec2 mainTextureOffset_{0.0f};
    glm::vec2 mainTextureScale_{1.0f};
    unsigned version_ = 0;
};

} // namespace kerbside
