/*
 * Runs the spoiler panel against the shop: labels are filled once at start, overlays are refreshed
 * whenever the panel is shown again, and a picked item is previewed before it is fitted or
 * offered.
 */
#include "tuning/T_SpoilerSelection.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/scene.h"
#include "tuning/Car_Spoiler.h"
#include "tuning/T_Shop.h"
#include "tuning/selection_panel.h"

namespace kerbside {

void T_SpoilerSelection::onStart() {
    tShop = tuning::findShop(*this);
    if (tShop) tuning::fillPriceLabels(*tShop, keys::ItemType::Spoiler);
    UpdateLocks();
}

// Before onStart has run, tShop is not yet looked up; onStart does this refresh itself.
void T_SpoilerSelection::onEnable() {
    if (!started()) return;
    UpdateLocks();
}

void T_SpoilerSelection::UpdateLocks() {
    spoilers = scene().findFirst<Car_Spoiler>();
    if (!tShop) return;
    tuning::updateOverlays(*tShop, *this, keys::ItemType::Spoiler, tuning::selectedCar(*this));
}

void T_SpoilerSelection::SelectSpoiler(int id) {
    int car = tuning::selectedCar(*this);
    // Ownership is read before the preview and handed to fitOrOffer, which is reached even when no
    // Car_Spoiler is found.
    bool owned = tuning::owns(*this, car, keys::ItemType::Spoiler, id);
    spoilers = scene().findFirst<Car_Spoiler>();
    if (spoilers) {
        spoilers->SetSpoiler(id, true);
    }
    tuning::fitOrOffer(tShop, *this, keys::ItemType::Spoiler, car, id, owned);
}

void T_SpoilerSelection::spoilerbackbutton() {
    if (spoilers) spoilers->backbuttonspoiller();
}

void T_SpoilerSelection::describe(TypeBuilder<T_SpoilerSelection>& t) {
    t.method("SelectSpoiler", &T_SpoilerSelection::SelectSpoiler);
    t.method("spoilerbackbutton", &T_SpoilerSelection::spoilerbackbutton);
    t.method("UpdateLocks", &T_SpoilerSelection::UpdateLocks);
}

} // namespace kerbside
