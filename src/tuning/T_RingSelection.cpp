/*
 * Connects the rim buttons to the first T_Rings in the scene and to the shop. A tap swaps the
 * visible rim group as a preview, then lets fitOrOffer fit or offer the item. Price labels are
 * filled once at start, while the locks are refreshed on each later enable as well.
 */
#include "tuning/T_RingSelection.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "tuning/T_Rings.h"
#include "tuning/T_Shop.h"
#include "tuning/selection_panel.h"

namespace kerbside {

// Falls back to the selected car while no rim applier is known, so the panel still has a car for
// its keys.
int T_RingSelection::car() const {
    return rings ? rings->carID : tuning::selectedCar(*this);
}

void T_RingSelection::onStart() {
    tShop = tuning::findShop(*this);
    if (tShop) tuning::fillPriceLabels(*tShop, keys::ItemType::Wheel);
    UpdateLocks();
}

void T_RingSelection::onEnable() {
    if (!started()) return;
    UpdateLocks();
}

void T_RingSelection::UpdateLocks() {
    // Has to precede the overlay update, because car() takes its answer from this applier.
    rings = scene().findFirst<T_Rings>();
    if (!tShop) return;
    tuning::updateOverlays(*tShop, *this, keys::ItemType::Wheel, car());
}

void T_RingSelection::SelectWheel(int id) {
    bool owned = tuning::owns(*this, car(), keys::ItemType::Wheel, id);
    rings = scene().findFirst<T_Rings>();
    if (rings) {
        // All ten groups are hidden before the tapped one is shown, or two rim models would sit on
        // the same wheels.
        for (int k = 0; k < T_Rings::groupCount; ++k)
            rings->SetWheel(k, false);
        rings->SetWheel(id, true);
    }
    tuning::fitOrOffer(tShop, *this, keys::ItemType::Wheel, car(), id, owned);
}

// Drops the preview by letting the applier show the fitted rims again; without an applier it does
// nothing.
void T_RingSelection::wheelbackButtonpanel() {
    if (rings) rings->backsaveButton();
}

void T_RingSelection::describe(TypeBuilder<T_RingSelection>& t) {
    t.method("SelectWheel", &T_RingSelection::SelectWheel);
    t.method("wheelbackButtonpanel", &T_RingSelection::wheelbackButtonpanel);
    t.method("UpdateLocks", &T_RingSelection::UpdateLocks);
}

} // namespace kerbside
