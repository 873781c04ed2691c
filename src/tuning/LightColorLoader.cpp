/*
 * Gives a car's lights the fitted colour from its table. onStart records the colour of each light
 * before the first change, and backbuttonLightColors returns to those when the fitted id has no
 * colour. SetLightColor stores nothing.
 */
#include "tuning/LightColorLoader.h"

#include "platform/data/registry.h"
#include "platform/render/light.h"
#include "tuning/part_switching.h"

namespace kerbside {

void LightColorLoader::SetLightColor(int id) {
    if (id < 0 || id >= static_cast<int>(Colors.size())) return;
    for (Light* l : lights)
        if (l) l->color = Colors[id];
}

void LightColorLoader::backbuttonLightColors() {
    int id = tuning::fittedItem(*this, carID, keys::ItemType::LightColor);
    if (id >= 0 && id < static_cast<int>(Colors.size())) {
        SetLightColor(id);
        return;
    }
    tuning::logUnfitting(*this, carID, keys::ItemType::LightColor, id);
    // authored_ is empty until onStart has run, so its size bounds the loop too.
    for (std::size_t i = 0; i < lights.size() && i < authored_.size(); ++i)
        if (lights[i]) lights[i]->color = authored_[i];
}

void LightColorLoader::onStart() {
    authored_.clear();
    // A null light still gets a white placeholder, so that index i means the same light in both
    // lists.
    for (Light* l : lights)
        authored_.push_back(l ? l->color : glm::vec4(1.0f));
    backbuttonLightColors();
}

void LightColorLoader::describe(TypeBuilder<LightColorLoader>& t) {
    t.field("carID", &LightColorLoader::carID);
    t.field("Colors", &LightColorLoader::Colors);
    t.field("lights", &LightColorLoader::lights);
    t.method("SetLightColor", &LightColorLoader::SetLightColor);
    t.method("backbuttonLightColors", &LightColorLoader::backbuttonLightColors);
}

} // namespace kerbside
