/*
 * Shows the spoiler fitted to a car by switching objects on and off. onCreate captures the
 * authored look before onStart applies the fitted item, so an id outside the list can fall back to
 * it.
 */
#include "tuning/Car_Spoiler.h"

#include "platform/data/registry.h"

namespace kerbside {

void Car_Spoiler::SetSpoiler(int id, bool state) {
    tuning::showOnly(Spoilers, id, state);
}

void Car_Spoiler::backbuttonspoiller() {
    int id = tuning::fittedItem(*this, carID, keys::ItemType::Spoiler);
    // With an empty list every id is out of range, so the authored look stays.
    if (id < 0 || id >= static_cast<int>(Spoilers.size())) {
        tuning::logUnfitting(*this, carID, keys::ItemType::Spoiler, id);
        authored_.restore();
        return;
    }
    for (int k = 0; k < 4; ++k)
        SetSpoiler(k, false);
    SetSpoiler(id, true);
}

void Car_Spoiler::onCreate() {
    authored_.capture(Spoilers);
}

void Car_Spoiler::onStart() {
    backbuttonspoiller();
}

void Car_Spoiler::describe(TypeBuilder<Car_Spoiler>& t) {
    t.field("carID", &Car_Spoiler::carID);
    t.field("Spoilers", &Car_Spoiler::Spoilers);
    t.method("backbuttonspoiller", &Car_Spoiler::backbuttonspoiller);
}

} // namespace kerbside
