/*
 * Works on every WindowsColorLoader in the scene, not just the first. The list is collected anew
 * at start, on reopening, on a pick and on going back, and its length sets how often the shared
 * shop helpers run.
 */
#include "tuning/T_WindowsColor_Selection.h"

#include "platform/data/registry.h"
#include "platform/scene/scene.h"
#include "tuning/T_Shop.h"
#include "tuning/WindowsColorLoader.h"
#include "tuning/selection_panel.h"

namespace kerbside {

void T_WindowsColor_Selection::onStart() {
    tShop = tuning::findShop(*this);
    // Must be filled before UpdateLocks, which loops over it; with an empty list the overlays are
    // left as they are.
    colors = tuning::refs(scene().findAll<WindowsColorLoader>());
    if (tShop) tuning::fillPriceLabels(*tShop, keys::ItemType::WindowsColor);
    UpdateLocks();
}

void T_WindowsColor_Selection::onEnable() {
    if (!started()) return;
    colors = tuning::refs(scene().findAll<WindowsColorLoader>());
    UpdateLocks();
}

void T_WindowsColor_Selection::UpdateLocks() {
    if (!tShop) return;
    for (std::size_t i = 0; i < colors.size(); ++i)
        tuning::updateOverlays(*tShop, *this, keys::ItemType::WindowsColor,
                               tuning::selectedCar(*this));
}

void T_WindowsColor_Selection::SelectColor(int id) {
    colors = tuning::refs(scene().findAll<WindowsColorLoader>());
    // Each applier previews the colour and is followed by its own fitOrOffer, with ownership read
    // again. With no applier, nothing is fitted or offered.
    for (WindowsColorLoader* applier : colors) {
        int car = tuning::selectedCar(*this);
        bool owned = tuning::owns(*this, car, keys::ItemType::WindowsColor, id);
        applier->SetWindowsColor(id);
        tuning::fitOrOffer(tShop, *this, keys::ItemType::WindowsColor, car, id, owned);
    }
}

void T_WindowsColor_Selection::Colorbackbutton() {
    colors = tuning::refs(scene().findAll<WindowsColorLoader>());
    for (WindowsColorLoader* applier : colors)
        applier->backbuttonWindowsColors();
}

void T_WindowsColor_Selection::describe(TypeBuilder<T_WindowsColor_Selection>& t) {
    t.method("SelectColor", &T_WindowsColor_Selection::SelectColor);
    t.method("Colorbackbutton", &T_WindowsColor_Selection::Colorbackbutton);
    t.method("UpdateLocks", &T_WindowsColor_Selection::UpdateLocks);
}

} // namespace kerbside
