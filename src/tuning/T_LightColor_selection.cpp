/*
 * Connects the light colour buttons to the first LightColorLoader in the scene and to the shop.
 * SelectColor reads ownership, previews the colour, then passes both car and ownership to
 * fitOrOffer. The applier is looked up again on each refresh and tap, because the shown car may
 * have changed in between.
 */
#include "tuning/T_LightColor_selection.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "tuning/LightColorLoader.h"
#include "tuning/T_Shop.h"
#include "tuning/selection_panel.h"

namespace kerbside {

void T_LightColor_selection::onStart() {
    tShop = tuning::findShop(*this);
    if (tShop) tuning::fillPriceLabels(*tShop, keys::ItemType::LightColor);
    UpdateLocks();
}

// Does nothing until onStart has run, as the shop reference and the price labels are set up there.
void T_LightColor_selection::onEnable() {
    if (!started()) return;
    UpdateLocks();
}

void T_LightColor_selection::UpdateLocks() {
    // Comes before the shop check so that Colorbackbutton can still undo a preview when there is
    // no shop.
    colors = scene().findFirst<LightColorLoader>();
    if (!tShop) return;
    tuning::updateOverlays(*tShop, *this, keys::ItemType::LightColor, tuning::selectedCar(*this));
}

void T_LightColor_selection::SelectColor(int id) {
    int car = tuning::selectedCar(*this);
    bool owned = tuning::owns(*this, car, keys::ItemType::LightColor, id);
    colors = scene().findFirst<LightColorLoader>();
    if (colors) {
        colors->SetLightColor(id);
    }
    // Stands outside the applier check: a scene with no applier loses the preview but still fits
    // or offers the item.
    tuning::fitOrOffer(tShop, *this, keys::ItemType::LightColor, car, id, owned);
}

// Uses the applier from the last refresh or tap and does nothing when none was found.
void T_LightColor_selection::Colorbackbutton() {
    if (colors) colors->backbuttonLightColors();
}

void T_LightColor_selection::describe(TypeBuilder<T_LightColor_selection>& t) {
    t.method("SelectColor", &T_LightColor_selection::SelectColor);
    t.method("Colorbackbutton", &T_LightColor_selection::Colorbackbutton);
    t.method("UpdateLocks", &T_LightColor_selection::UpdateLocks);
}

} // namespace kerbside
