/*
 * Applies a car's paint colour and reflection strength to its body material. onStart finds the
 * renderer, notes the authored colour, then applies the fitted colour and the stored reflection.
 * SetBodyColor paints without saving, so backbuttonBodyColors can return to the fitted colour
 * afterwards.
 */
#include "tuning/BodyColorLoader.h"

#include "core/save_keys.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/object.h"
#include "platform/store/store.h"
#include "tuning/part_switching.h"

namespace kerbside {

Material* BodyColorLoader::bodyMaterial() {
    // Looked up on first use and then kept. The result is null without a renderer or with a
    // negative slot, so callers check it.
    if (!material && bodyRenderer && bodyIndex >= 0)
        material = bodyRenderer->material(static_cast<std::size_t>(bodyIndex));
    return material;
}

void BodyColorLoader::SetBodyColor(int id) {
    if (id < 0 || id >= static_cast<int>(Colors.size())) return;
    if (Material* m = bodyMaterial()) m->setColor(colorProperty, Colors[id]);
}

void BodyColorLoader::SetReflectionValue(float value) {
    if (Material* m = bodyMaterial()) m->setFloat(reflectionProperty, value);
    // Stored even when there is no material to show it on.
    store().setFloat(keys::reflectionStrength(carID), value);
}

void BodyColorLoader::backbuttonBodyColors() {
    int id = tuning::fittedItem(*this, carID, keys::ItemType::BodyColor);
    if (id >= 0 && id < static_cast<int>(Colors.size())) {
        SetBodyColor(id);
        return;
    }
    tuning::logUnfitting(*this, carID, keys::ItemType::BodyColor, id);
    // Skipped when the material had no such colour property at start, as there is then no authored
    // paint to go back to.
    if (Material* m = bodyMaterial(); m && hasAuthoredColor_)
        m->setColor(colorProperty, authoredColor_);
}

void BodyColorLoader::onStart() {
    if (!bodyRenderer) bodyRenderer = object().get<MeshRenderer>();
    if (Material* m = bodyMaterial()) {
        // Has to come before the first painting; after it the material would report the fitted
        // colour and the authored one would be lost.
        hasAuthoredColor_ = m->hasColor(colorProperty);
        authoredColor_ = m->getColor(colorProperty);
    } else {
        logging::warning(object().path() + ": BodyColorLoader has no body material in slot " +
                         std::to_string(bodyIndex));
    }
    backbuttonBodyColors();

    std::string key = keys::reflectionStrength(carID);
    // A car with nothing saved gets the default 0.5 written first, so the read below finds a
    // value.
    if (!store().hasKey(key)) store().setFloat(key, defaultReflection);
    SetReflectionValue(store().getFloat(key));
}

void BodyColorLoader::describe(TypeBuilder<BodyColorLoader>& t) {
    t.field("carID", &BodyColorLoader::carID);
    t.field("Colors", &BodyColorLoader::Colors);
    t.field("bodyRenderer", &BodyColorLoader::bodyRenderer);
    t.field("bodyIndex", &BodyColorLoader::bodyIndex);
    t.method("SetBodyColor", &BodyColorLoader::SetBodyColor);
    t.method("SetReflectionValue", &BodyColorLoader::SetReflectionValue);
    t.method("backbuttonBodyColors", &BodyColorLoader::backbuttonBodyColors);
}

} // namespace kerbside
