/*
 * Connects the exhaust buttons to the first Egzoz_Tuning in the scene and to the shop. SelectEgzoz
 * reads ownership, previews the item, then lets fitOrOffer act on the choice. The applier found by
 * UpdateLocks or SelectEgzoz is kept for the back button.
 */
#include "tuning/T_Egzoz_Selection.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "tuning/Egzoz_Tuning.h"
#include "tuning/T_Shop.h"
#include "tuning/selection_panel.h"

namespace kerbside {

void T_Egzoz_Selection::onStart() {
    tShop = tuning::findShop(*this);
    if (tShop) tuning::fillPriceLabels(*tShop, keys::ItemType::Egzoz);
    UpdateLocks();
}

// An enable that comes before onStart is ignored, because the shop is not found yet and onStart
// does the first refresh itself.
void T_Egzoz_Selection::onEnable() {
    if (!started()) return;
    UpdateLocks();
}

void T_Egzoz_Selection::UpdateLocks() {
    // Looked up before the shop check, so the back button has an applier even in a scene without a
    // shop.
    egzoz = scene().findFirst<Egzoz_Tuning>();
    if (!tShop) return;
    tuning::updateOverlays(*tShop, *this, keys::ItemType::Egzoz, tuning::selectedCar(*this));
}

void T_Egzoz_Selection::SelectEgzoz(int id) {
    int car = tuning::selectedCar(*this);
    bool owned = tuning::owns(*this, car, keys::ItemType::Egzoz, id);
    egzoz = scene().findFirst<Egzoz_Tuning>();
    if (egzoz) {
        egzoz->SetEgzoz(id, true);
    }
    // Reached with or without an applier, so fitting or offering does not depend on a preview.
    tuning::fitOrOffer(tShop, *this, keys::ItemType::Egzoz, car, id, owned);
}

void T_Egzoz_Selection::Ezozbackbutton() {
    if (egzoz) egzoz->backbuttonEgzoz();
}

void T_Egzoz_Selection::describe(TypeBuilder<T_Egzoz_Selection>& t) {
    t.method("SelectEgzoz", &T_Egzoz_Selection::SelectEgzoz);
    t.method("Ezozbackbutton", &T_Egzoz_Selection::Ezozbackbutton);
    t.method("UpdateLocks", &T_Egzoz_Selection::UpdateLocks);
}

} // namespace kerbside
