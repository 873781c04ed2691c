/*
 * Leaves the neon set fitted to the car visible and falls back to the authored look when the
 * fitted id has no entry. That look is taken in onCreate, because onStart already switches the
 * sets.
 */
#include "tuning/Neons_Tuning.h"

#include "platform/data/registry.h"

namespace kerbside {

void Neons_Tuning::SetNeon(int id, bool state) {
    tuning::showOnly(Neons, id, state);
}

void Neons_Tuning::backbuttonNeons() {
    int id = tuning::fittedItem(*this, carID, keys::ItemType::Neon);
    if (id < 0 || id >= static_cast<int>(Neons.size())) {
        tuning::logUnfitting(*this, carID, keys::ItemType::Neon, id);
        authored_.restore();
        return;
    }
    // Hiding comes first and showing last, so the fitted set ends up visible.
    for (int k = 0; k < 7; ++k)
        SetNeon(k, false);
    SetNeon(id, true);
}

void Neons_Tuning::onCreate() {
    authored_.capture(Neons);
}

void Neons_Tuning::onStart() {
    backbuttonNeons();
}

void Neons_Tuning::describe(TypeBuilder<Neons_Tuning>& t) {
    t.field("carID", &Neons_Tuning::carID);
    t.field("Neons", &Neons_Tuning::Neons);
    t.method("backbuttonNeons", &Neons_Tuning::backbuttonNeons);
}

} // namespace kerbside
