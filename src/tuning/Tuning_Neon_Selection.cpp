/*
 * Handles the neon panel from filling the labels at start, through overlay refreshes, to
 * previewing a pick and passing it on to be fitted or offered.
 */
#include "tuning/Tuning_Neon_Selection.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "tuning/Neons_Tuning.h"
#include "tuning/T_Shop.h"
#include "tuning/selection_panel.h"

namespace kerbside {

void Tuning_Neon_Selection::onStart() {
    tShop = tuning::findShop(*this);
    if (tShop) tuning::fillPriceLabels(*tShop, keys::ItemType::Neon);
    UpdateLocks();
}

void Tuning_Neon_Selection::onEnable() {
    if (!started()) return;
    UpdateLocks();
}

void Tuning_Neon_Selection::UpdateLocks() {
    // Looked up again on each refresh, since the shown car may have changed, and before the shop
    // check, so that Neonbackbutton has a current applier even without a shop.
    neons = scene().findFirst<Neons_Tuning>();
    if (!tShop) return;
    tuning::updateOverlays(*tShop, *this, keys::ItemType::Neon, tuning::selectedCar(*this));
}

void Tuning_Neon_Selection::SelectNeon(int id) {
    int car = tuning::selectedCar(*this);
    bool owned = tuning::owns(*this, car, keys::ItemType::Neon, id);
    neons = scene().findFirst<Neons_Tuning>();
    if (neons) {
        neons->SetNeon(id, true);
    }
    tuning::fitOrOffer(tShop, *this, keys::ItemType::Neon, car, id, owned);
}

// Does nothing if the last search, by UpdateLocks or SelectNeon, found no Neons_Tuning.
void Tuning_Neon_Selection::Neonbackbutton() {
    if (neons) neons->backbuttonNeons();
}

void Tuning_Neon_Selection::describe(TypeBuilder<Tuning_Neon_Selection>& t) {
    t.method("SelectNeon", &Tuning_Neon_Selection::SelectNeon);
    t.method("Neonbackbutton", &Tuning_Neon_Selection::Neonbackbutton);
    t.method("UpdateLocks", &Tuning_Neon_Selection::UpdateLocks);
}

} // namespace kerbside
