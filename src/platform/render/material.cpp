#include "platform/render/material.h"

#include "platform/data/assets.h"
#include "platform/render/texture.h"

#include <cmath>

namespace kerbside {

Material::Material(const Material& other)
    : name(other.name.ends_with(" (Instance)") ? other.name : other.name + " (Instance)"),
      shader(other.shader), colors_(other.colors_), floats_(other.floats_),
      textures_(other.textures_), mainTextureOffset_(other.mainTextureOffset_),
      mainTextureScale_(other.mainTextureScale_) {}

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

namespace {

bool readVec(const nlohmann::json& j, int n, glm::vec4& out, std::string& error,
             const std::string& where) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') {
            error = where + ": expected a colour like \"#RRGGBB\"";
            return false;
        }
        float c[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            unsigned v = 0;
            for (std::size_t k = 1; k <= 2; ++k) {
                char ch = s[i * 2 + k];
                v *= 16;
                if (ch >= '0' && ch <= '9')
                    v += ch - '0';
                else if (ch >= 'a' && ch <= 'f')
                    v += ch - 'a' + 10;
                else if (ch >= 'A' && ch <= 'F')
                    v += ch - 'A' + 10;
                else {
                    error = where + ": bad hex digit in colour";
                    return false;
                }
            }
            c[i] = v / 255.0f;
        }
        out = glm::vec4(c[0], c[1], c[2], c[3]);
        return true;
    }
    if (!j.is_array() || j.size() < 2 || static_cast<int>(j.size()) > n) {
        error = where + ": expected a colour \"#RRGGBB\" or an array of up to " +
                std::to_string(n) + " numbers";
        return false;
    }
    out = glm::vec4(0, 0, 0, 1);
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number() || !std::isfinite(j[i].get<float>())) {
            error = where + "/" + std::to_string(i) + ": expected a number";
            return false;
        }
        out[static_cast<int>(i)] = j[i].get<float>();
    }
    return true;
}

} // namespace

std::unique_ptr<Material> Material::load(Assets& assets, const std::string& path,
                                         std::string& error) {
    const nlohmann::json* root = nullptr;
    try {
        root = &assets.json(path);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
    const nlohmann::json& j = *root;
    if (!j.is_object()) {
        error = "expected an object";
        return nullptr;
    }
    static const char* known[] = {"shader",
                                  "color",
                                  "colors",
                                  "floats",
                                  "textures",
                                  "mainTexture",
                                  "mainTextureOffset",
                                  "mainTextureScale",
                                  "emission"};
    for (auto& [key, value] : j.items()) {
        (void)value;
        bool ok = false;
        for (const char* k : known)
            ok = ok || key == k;
        if (!ok) {
            error = "/" + key + ": unknown member";
            return nullptr;
        }
    }
    auto m = std::make_unique<Material>();
    m->name = path;
    glm::vec4 v;
    if (j.contains("shader")) {
        if (!j["shader"].is_string()) {
            error = "/shader: expected text";
            return nullptr;
        }
        m->shader = j["shader"].get<std::string>();
    }
    if (j.contains("color")) {
        if (!readVec(j["color"], 4, v, error, "/color")) return nullptr;
        m->colors_[mainColorName] = v;
    }
    if (j.contains("emission")) {
        if (!readVec(j["emission"], 4, v, error, "/emission")) return nullptr;
        m->colors_[emissionName] = v;
    }
    auto section = [&](const char* key) -> const nlohmann::json* {
        if (!j.contains(key)) return nullptr;
        if (!j[key].is_object()) {
            error = std::string("/") + key + ": expected an object of named values";
            return &j[key];
        }
        return &j[key];
    };
    if (auto* s = section("colors")) {
        if (!error.empty()) return nullptr;
        for (auto& [k, c] : s->items()) {
            if (!readVec(c, 4, v, error, "/colors/" + k)) return nullptr;
            m->colors_[k] = v;
        }
    }
    if (auto* s = section("floats")) {
        if (!error.empty()) return nullptr;
        for (auto& [k, f] : s->items()) {
            if (!f.is_number() || !std::isfinite(f.get<float>())) {
                error = "/floats/" + k + ": expected a number";
                return nullptr;
            }
            m->floats_[k] = f.get<float>();
        }
    }
    auto texture = [&](const nlohmann::json& t, const std::string& where) -> Texture* {
        if (t.is_null()) return nullptr;
        if (!t.is_string()) {
            error = where + ": expected a texture file path";
            return nullptr;
        }
        std::string why;
        Texture* tex = assets.get<Texture>(t.get<std::string>(), &why);
        if (!tex) error = where + ": cannot load texture \"" + t.get<std::string>() + "\": " + why;
        return tex;
    };
    if (auto* s = section("textures")) {
        if (!error.empty()) return nullptr;
        for (auto& [k, t] : s->items()) {
            Texture* tex = texture(t, "/textures/" + k);
            if (!error.empty()) return nullptr;
            m->textures_[k] = tex;
        }
    }
    if (j.contains("mainTexture")) {
        Texture* tex = texture(j["mainTexture"], "/mainTexture");
        if (!error.empty()) return nullptr;
        m->textures_[mainTextureName] = tex;
    }
    if (j.contains("mainTextureOffset")) {
        if (!readVec(j["mainTextureOffset"], 2, v, error, "/mainTextureOffset")) return nullptr;
        m->mainTextureOffset_ = glm::vec2(v);
    }
    if (j.contains("mainTextureScale")) {
        if (!readVec(j["mainTextureScale"], 2, v, error, "/mainTextureScale")) return nullptr;
        m->mainTextureScale_ = glm::vec2(v);
    }
    return m;
}

} // namespace kerbside
