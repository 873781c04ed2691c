/*
 * Drives the subwoofer panel: start-up finds the shop and fills the labels, each later opening
 * refreshes the buttons and overlays, and a pick is previewed on the car and then fitted or
 * offered.
 */
#include "tuning/T_Subwoofer_Selection.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "tuning/Subwoofer_Tuning.h"
#include "tuning/T_Shop.h"
#include "tuning/selection_panel.h"

namespace kerbside {

void T_Subwoofer_Selection::onStart() {
    tShop = tuning::findShop(*this);
    if (tShop) tuning::fillPriceLabels(*tShop, keys::ItemType::Subwoofer);
    UpdateLocks();
}

void T_Subwoofer_Selection::onEnable() {
    if (!started()) return;
    UpdateLocks();
}

// The applier is checked before the shop, so without one neither the buttons nor the overlays are
// touched.
void T_Subwoofer_Selection::UpdateLocks() {
    subwoofer = scene().findFirst<Subwoofer_Tuning>();
    if (!subwoofer) {
        logging::warning(object().path() + ": no Subwoofer_Tuning in the scene");
        return;
    }
    if (!tShop) return;
    tShop->SetButtonsForCar(tuning::selectedCar(*this));
    tuning::updateOverlays(*tShop, *this, keys::ItemType::Subwoofer, tuning::selectedCar(*this));
}

void T_Subwoofer_Selection::SelectSubwoofer(int id) {
    subwoofer = scene().findFirst<Subwoofer_Tuning>();
    if (!subwoofer) {
        logging::warning(object().path() + ": no Subwoofer_Tuning in the scene");
        return;
    }
    int car = tuning::selectedCar(*this);
    bool owned = tuning::owns(*this, car, keys::ItemType::Subwoofer, id);
    // Every group is switched off first, otherwise the one previewed before would stay on beside
    // the new one. Picking 2 after 1 turns 1 off and then 2 on.
    for (int k = 0; k < Subwoofer_Tuning::groupCount; ++k)
        subwoofer->SetSubwoofer(k, false);
    subwoofer->SetSubwoofer(id, true);
    tuning::fitOrOffer(tShop, *this, keys::ItemType::Subwoofer, car, id, owned);
}

// Uses the applier found by the last UpdateLocks or SelectSubwoofer and does not search again.
void T_Subwoofer_Selection::Subwooferbackbutton() {
    if (!subwoofer) {
        logging::warning(object().path() + ": no Subwoofer_Tuning to restore");
        return;
    }
    subwoofer->backbuttonSubwoofer();
}

void T_Subwoofer_Selection::describe(TypeBuilder<T_Subwoofer_Selection>& t) {
    t.method("SelectSubwoofer", &T_Subwoofer_Selection::SelectSubwoofer);
    t.method("Subwooferbackbutton", &T_Subwoofer_Selection::Subwooferbackbutton);
    t.method("UpdateLocks", &T_Subwoofer_Selection::UpdateLocks);
}

} // namespace kerbside
