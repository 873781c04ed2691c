/*
 * Leaves the fitted Egzozs entry showing, or the authored look when the fitted id has no entry.
 * The capture in onCreate has to precede the first switch in onStart, since restore depends on it.
 */
#include "tuning/Egzoz_Tuning.h"

#include "platform/data/registry.h"

namespace kerbside {

void Egzoz_Tuning::SetEgzoz(int id, bool state) {
    tuning::showOnly(Egzozs, id, state);
}

void Egzoz_Tuning::backbuttonEgzoz() {
    int id = tuning::fittedItem(*this, carID, keys::ItemType::Egzoz);
    // With five entries, id 4 is shown and id 5 falls back.
    if (id < 0 || id >= static_cast<int>(Egzozs.size())) {
        tuning::logUnfitting(*this, carID, keys::ItemType::Egzoz, id);
        authored_.restore();
        return;
    }
    for (int k = 0; k < 7; ++k)
        SetEgzoz(k, false);
    SetEgzoz(id, true);
}

void Egzoz_Tuning::onCreate() {
    authored_.capture(Egzozs);
}

void Egzoz_Tuning::onStart() {
    backbuttonEgzoz();
}

void Egzoz_Tuning::describe(TypeBuilder<Egzoz_Tuning>& t) {
    t.field("carID", &Egzoz_Tuning::carID);
    t.field("Egzozs", &Egzoz_Tuning::Egzozs);
    t.method("backbuttonEgzoz", &Egzoz_Tuning::backbuttonEgzoz);
}

} // namespace kerbside
