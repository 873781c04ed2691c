/*
 * Paints the listed rim materials in the car's fitted colour. At start it records the colours the
 * materials carry, then applies the fitted one; an index outside wheelColors is logged and the
 * recorded colours go back on.
 */
#include "tuning/WheelColorLoader.h"

#include "platform/data/registry.h"
#include "platform/render/material.h"
#include "tuning/part_switching.h"

namespace kerbside {

void WheelColorLoader::SetWheelColor(int id) {
    if (id < 0 || id >= static_cast<int>(wheelColors.size())) return;
    for (Material* m : wheelMaterial)
        if (m) m->setColor(wheelColors[id]);
}

void WheelColorLoader::backbuttonWheelColors() {
    int id = tuning::fittedItem(*this, carID, keys::ItemType::WheelColor);
    if (id >= 0 && id < static_cast<int>(wheelColors.size())) {
        SetWheelColor(id);
        return;
    }
    tuning::logUnfitting(*this, carID, keys::ItemType::WheelColor, id);
    // The second bound matters before onStart has run: authored_ is still empty then, so no
    // material is touched.
    for (std::size_t i = 0; i < wheelMaterial.size() && i < authored_.size(); ++i)
        if (wheelMaterial[i]) wheelMaterial[i]->setColor(authored_[i]);
}

void WheelColorLoader::onStart() {
    authored_.clear();
    // A null entry still pushes a white placeholder, keeping authored_[i] matched to
    // wheelMaterial[i].
    for (Material* m : wheelMaterial)
        authored_.push_back(m ? m->color() : glm::vec4(1.0f));
    // Must follow the capture, or the fitted colour would be recorded as the authored one.
    backbuttonWheelColors();
}

void WheelColorLoader::describe(TypeBuilder<WheelColorLoader>& t) {
    t.field("carID", &WheelColorLoader::carID);
    t.field("wheelColors", &WheelColorLoader::wheelColors);
    t.field("wheelMaterial", &WheelColorLoader::wheelMaterial);
    t.method("SetWheelColor", &WheelColorLoader::SetWheelColor);
    t.method("backbuttonWheelColors", &WheelColorLoader::backbuttonWheelColors);
}

} // namespace kerbside
