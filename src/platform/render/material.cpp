/*
 * Stores a material's properties in maps keyed by name and fills them from a JSON file. Setters
 * and assignment raise version_, which lets a reader compare numbers rather than contents. load
 * writes the maps directly, so a freshly loaded material is at version 0. Textures are plain
 * pointers that are not deleted here, so they must outlive the materials and copies that use them.
 */
#include "platform/render/material.h"

#include <nlohmann/json.hpp>

#include "platform/data/assets.h"
#include "platform/render/texture.h"

#include <cmath>
#include <set>

namespace kerbside {

// The suffix is added once: "a.json" becomes "a.json (Instance)", and a copy of that keeps the
// same name. version_ isn't copied and starts at 0, while textures_ copies pointers, so both
// materials share the same textures.
Material::Material(const Material& other)
    : name(other.name.ends_with(" (Instance)") ? other.name : other.name + " (Instance)"),
      shader(other.shader), colors_(other.colors_), floats_(other.floats_),
      textures_(other.textures_), mainTextureOffset_(other.mainTextureOffset_),
      mainTextureScale_(other.mainTextureScale_) {}

// name is left alone, so the target keeps its identity. version_ is raised from its own count
// rather than copied, because the other's number could equal one already seen for this object and
// hide the change.
Material& Material::operator=(const Material& other) {
    if (this == &other) return *this;
    shader = other.shader;
    colors_ = other.colors_;
    floats_ = other.floats_;
    textures_ = other.textures_;
    mainTextureOffset_ = other.mainTextureOffset_;
    mainTextureScale_ = other.mainTextureScale_;
    ++version_;
    return *this;
}

bool Material::hasColor(const std::string& p) const {
    return colors_.count(p) != 0;
}

glm::vec4 Material::getColor(const std::string& p) const {
    auto it = colors_.find(p);
    return it == colors_.end() ? glm::vec4(1.0f) : it->second;
}

void Material::setColor(const std::string& p, glm::vec4 value) {
    colors_[p] = value;
    ++version_;
}

bool Material::hasFloat(const std::string& p) const {
    return floats_.count(p) != 0;
}

float Material::getFloat(const std::string& p, float fallback) const {
    auto it = floats_.find(p);
    return it == floats_.end() ? fallback : it->second;
}

void Material::setFloat(const std::string& p, float value) {
    floats_[p] = value;
    ++version_;
}

bool Material::hasTexture(const std::string& p) const {
    return textures_.count(p) != 0;
}

Texture* Material::getTexture(const std::string& p) const {
    auto it = textures_.find(p);
    return it == textures_.end() ? nullptr : it->second;
}

// Storing null keeps the entry, so hasTexture then returns true while getTexture returns null.
void Material::setTexture(const std::string& p, Texture* texture) {
    textures_[p] = texture;
    ++version_;
}

void Material::setMainTextureOffset(glm::vec2 offset) {
    mainTextureOffset_ = offset;
    ++version_;
}

void Material::setMainTextureScale(glm::vec2 scale) {
    mainTextureScale_ = scale;
    ++version_;
}

std::unique_ptr<Material> Material::load(Assets& assets, const std::string& path,
                                         std::string& error) {
    // Read with the same field readers as scene files, so colours, numbers and texture
    // paths follow one set of rules and errors name the file and the JSON pointer.
    try {
        // j is const, and operator[] on a const object must not be given a missing key, which is
        // why the optional members below are tested with contains first.
        const nlohmann::json& j = assets.json(path);
        LoadContext ctx{path, nullptr, nullptr, &assets, nullptr};
        if (!j.is_object()) ctx.fail("", "expected an object");
        static const std::set<std::string> known = {"shader",
                                                    "color",
                                                    "colors",
                                                    "floats",
                                                    "textures",
                                                    "mainTexture",
                                                    "mainTextureOffset",
                                                    "mainTextureScale",
                                                    "emission",
                                                    "comment"};
        // A misspelt key such as "colour" is reported instead of being ignored.
        for (auto& [key, value] : j.items())
            if (!known.count(key)) ctx.fail("/" + key, "unknown member");

        auto m = std::make_unique<Material>();
        m->name = path;
        if (j.contains("shader"))
            FieldCodec<std::string>::read(m->shader, j["shader"], ctx, "/shader");
        auto color = [&](const char* key, const std::string& name) {
            if (!j.contains(key)) return;
            glm::vec4 v;
            FieldCodec<glm::vec4>::read(v, j[key], ctx, std::string("/") + key);
            m->colors_[name] = v;
        };
        color("color", mainColorName);
        color("emission", emissionName);
        auto section = [&](const char* key) -> const nlohmann::json* {
            if (!j.contains(key)) return nullptr;
            if (!j[key].is_object())
                ctx.fail(std::string("/") + key, "expected an object of named values");
            return &j[key];
        };
        // This section is read after the "color" and "emission" shorthands and writes into the
        // same map, so a "_Color" here replaces the shorthand.
        if (auto* s = section("colors"))
            for (auto& [k, c] : s->items())
                FieldCodec<glm::vec4>::read(m->colors_[k], c, ctx, pointerAt("/colors", k));
        if (auto* s = section("floats"))
            for (auto& [k, f] : s->items())
                FieldCodec<float>::read(m->floats_[k], f, ctx, pointerAt("/floats", k));
        if (auto* s = section("textures"))
            for (auto& [k, t] : s->items())
                FieldCodec<Texture*>::read(m->textures_[k], t, ctx, pointerAt("/textures", k));
        // Here the order is the other way round: "mainTexture" is read after "textures", so it
        // wins over a "_MainTex" entry there.
        if (j.contains("mainTexture"))
            FieldCodec<Texture*>::read(m->textures_[mainTextureName], j["mainTexture"], ctx,
                                       "/mainTexture");
        if (j.contains("mainTextureOffset"))
            FieldCodec<glm::vec2>::read(m->mainTextureOffset_, j["mainTextureOffset"], ctx,
                                        "/mainTextureOffset");
        if (j.contains("mainTextureScale"))
            FieldCodec<glm::vec2>::read(m->mainTextureScale_, j["mainTextureScale"], ctx,
                                        "/mainTextureScale");
        return m;
    } catch (const std::exception& e) {
        // The half-filled material is released as the exception leaves the try block, so callers
        // get either a complete material or null with the text in error.
        error = e.what();
        return nullptr;
    }
}

} // namespace kerbside
