/*
 * Connects the rim colour tiles to the shop and the car: start-up fills the labels, each reopening
 * refreshes the overlays, and a pick is shown on the car before it is fitted or offered.
 */
#include "tuning/T_Wheel_Color_Selection.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "tuning/T_Shop.h"
#include "tuning/WheelColorLoader.h"
#include "tuning/selection_panel.h"

namespace kerbside {

void T_Wheel_Color_Selection::onStart() {
    tShop = tuning::findShop(*this);
    if (tShop) tuning::fillPriceLabels(*tShop, keys::ItemType::WheelColor);
    UpdateLocks();
}

void T_Wheel_Color_Selection::onEnable() {
    // An enable can come before onStart, when tShop is not yet found; onStart calls UpdateLocks
    // itself.
    if (!started()) return;
    UpdateLocks();
}

void T_Wheel_Color_Selection::UpdateLocks() {
    wheelcolors = scene().findFirst<WheelColorLoader>();
    if (!tShop) return;
    tuning::updateOverlays(*tShop, *this, keys::ItemType::WheelColor, tuning::selectedCar(*this));
}

void T_Wheel_Color_Selection::SelectWheelColor(int id) {
    // Car and ownership are read once, before the preview, so fitOrOffer gets both as they stood
    // at the tap. A missing WheelColorLoader skips the preview only.
    int car = tuning::selectedCar(*this);
    bool owned = tuning::owns(*this, car, keys::ItemType::WheelColor, id);
    wheelcolors = scene().findFirst<WheelColorLoader>();
    if (wheelcolors) {
        wheelcolors->SetWheelColor(id);
    }
    tuning::fitOrOffer(tShop, *this, keys::ItemType::WheelColor, car, id, owned);
}

void T_Wheel_Color_Selection::WheelColorbackbutton() {
    if (wheelcolors) wheelcolors->backbuttonWheelColors();
}

void T_Wheel_Color_Selection::describe(TypeBuilder<T_Wheel_Color_Selection>& t) {
    t.method("SelectWheelColor", &T_Wheel_Color_Selection::SelectWheelColor);
    t.method("WheelColorbackbutton", &T_Wheel_Color_Selection::WheelColorbackbutton);
    t.method("UpdateLocks", &T_Wheel_Color_Selection::UpdateLocks);
}

} // namespace kerbside
