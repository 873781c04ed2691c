/*
 * Shows one of ten rim groups according to the wheel item fitted on the car. The authored look is
 * captured in onCreate and the fitted group is applied in onStart, so the capture holds the state
 * from before any switch. The selection panel also calls SetWheel for previews, and backsaveButton
 * returns from those to the fitted rims.
 */
#include "tuning/T_Rings.h"

#include "platform/data/registry.h"

namespace kerbside {

// The position in the table is the item id, so reordering it would change which rims a saved id
// shows. Ids 0 to 9 give a group; -1 or 10 gives null.
std::vector<Ref<Object>>* T_Rings::group(int id) {
    static constexpr std::vector<Ref<Object>> T_Rings::*groups[groupCount] = {
        &T_Rings::Wheel_0, &T_Rings::Wheel_1, &T_Rings::Wheel_2, &T_Rings::Wheel_3,
        &T_Rings::Wheel_4, &T_Rings::Wheel_5, &T_Rings::Wheel_6, &T_Rings::Wheel_7,
        &T_Rings::Wheel_8, &T_Rings::Wheel_9};
    return id >= 0 && id < groupCount ? &(this->*groups[id]) : nullptr;
}

void T_Rings::SetWheel(int id, bool state) {
    if (auto* g = group(id)) tuning::setGroup(*g, state);
}

void T_Rings::backsaveButton() {
    int id = tuning::fittedItem(*this, carID, keys::ItemType::Wheel);
    // The null check comes first because the fitted id may lie outside the table. An empty group
    // is treated alike, so the car is not left without rims.
    if (!group(id) || group(id)->empty()) {
        tuning::logUnfitting(*this, carID, keys::ItemType::Wheel, id);
        authored_.restore();
        return;
    }
    // Hiding comes first and showing last, so an object listed in two groups still ends up visible
    // when one of them is fitted.
    for (int k = 0; k < groupCount; ++k)
        SetWheel(k, false);
    SetWheel(id, true);
}

void T_Rings::onCreate() {
    // The pointer needs no check here, since k stays within the range that group accepts.
    for (int k = 0; k < groupCount; ++k)
        authored_.capture(*group(k));
}

void T_Rings::onStart() {
    backsaveButton();
}

void T_Rings::describe(TypeBuilder<T_Rings>& t) {
    t.field("carID", &T_Rings::carID);
    t.field("Wheel_0", &T_Rings::Wheel_0);
    t.field("Wheel_1", &T_Rings::Wheel_1);
    t.field("Wheel_2", &T_Rings::Wheel_2);
    t.field("Wheel_3", &T_Rings::Wheel_3);
    t.field("Wheel_4", &T_Rings::Wheel_4);
    t.field("Wheel_5", &T_Rings::Wheel_5);
    t.field("Wheel_6", &T_Rings::Wheel_6);
    t.field("Wheel_7", &T_Rings::Wheel_7);
    t.field("Wheel_8", &T_Rings::Wheel_8);
    t.field("Wheel_9", &T_Rings::Wheel_9);
    t.method("backsaveButton", &T_Rings::backsaveButton);
}

} // namespace kerbside
