/*
 * Connects the body-kit buttons to the first Ekparca_Tuning in the scene and to the shop. A tap
 * reads ownership, swaps the visible kit as a preview, then lets fitOrOffer act on the choice.
 * Leaving through the back button hands the look back to the applier that was last found.
 */
#include "tuning/T_Ekparca_Selection.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "tuning/Ekparca_Tuning.h"
#include "tuning/T_Shop.h"
#include "tuning/selection_panel.h"

namespace kerbside {

void T_Ekparca_Selection::onStart() {
    tShop = tuning::findShop(*this);
    if (tShop) tuning::fillPriceLabels(*tShop, keys::ItemType::EkParca);
    UpdateLocks();
}

// The first enable can precede onStart; the refresh then waits for onStart, which finds the shop
// first.
void T_Ekparca_Selection::onEnable() {
    if (!started()) return;
    UpdateLocks();
}

void T_Ekparca_Selection::UpdateLocks() {
    // Refreshed even without a shop, since EkParcabackbutton relies on this reference.
    ekparca = scene().findFirst<Ekparca_Tuning>();
    if (!tShop) return;
    tuning::updateOverlays(*tShop, *this, keys::ItemType::EkParca, tuning::selectedCar(*this));
}

void T_Ekparca_Selection::SelectEkParca(int id) {
    int car = tuning::selectedCar(*this);
    bool owned = tuning::owns(*this, car, keys::ItemType::EkParca, id);
    ekparca = scene().findFirst<Ekparca_Tuning>();
    if (ekparca) {
        // Every group is hidden first, or the fitted kit or an earlier preview would stay visible
        // beside the tapped one.
        for (int k = 0; k < Ekparca_Tuning::groupCount; ++k)
            ekparca->SetEkParca(k, false);
        ekparca->SetEkParca(id, true);
    }
    tuning::fitOrOffer(tShop, *this, keys::ItemType::EkParca, car, id, owned);
}

void T_Ekparca_Selection::EkParcabackbutton() {
    if (ekparca) ekparca->backbuttonEkParca();
}

void T_Ekparca_Selection::describe(TypeBuilder<T_Ekparca_Selection>& t) {
    t.method("SelectEkParca", &T_Ekparca_Selection::SelectEkParca);
    t.method("EkParcabackbutton", &T_Ekparca_Selection::EkParcabackbutton);
    t.method("UpdateLocks", &T_Ekparca_Selection::UpdateLocks);
}

} // namespace kerbside
