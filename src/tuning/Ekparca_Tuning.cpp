/*
 * Shows the part group fitted to the car and hides the others. group turns an id into its list, or
 * null when out of range, so SetEkParca and the check of the fitted id share one bounds test. The
 * authored look is captured in onCreate, before onStart switches anything.
 */
#include "tuning/Ekparca_Tuning.h"

#include "platform/data/registry.h"

namespace kerbside {

std::vector<Ref<Object>>* Ekparca_Tuning::group(int id) {
    // Pointers to members let one static table serve every instance. The position is the id: 2
    // gives EkParca3 of this object.
    static constexpr std::vector<Ref<Object>> Ekparca_Tuning::*groups[groupCount] = {
        &Ekparca_Tuning::EkParca1, &Ekparca_Tuning::EkParca2, &Ekparca_Tuning::EkParca3,
        &Ekparca_Tuning::EkParca4, &Ekparca_Tuning::EkParca5, &Ekparca_Tuning::EkParca6,
        &Ekparca_Tuning::EkParca7};
    return id >= 0 && id < groupCount ? &(this->*groups[id]) : nullptr;
}

void Ekparca_Tuning::SetEkParca(int id, bool state) {
    if (auto* g = group(id)) tuning::setGroup(*g, state);
}

void Ekparca_Tuning::backbuttonEkParca() {
    int id = tuning::fittedItem(*this, carID, keys::ItemType::EkParca);
    // The null test must come first, as the second half dereferences the result. An empty group
    // counts as unfitted; showing it would leave every group hidden.
    if (!group(id) || group(id)->empty()) {
        tuning::logUnfitting(*this, carID, keys::ItemType::EkParca, id);
        authored_.restore();
        return;
    }
    // SetEkParca touches a single group, so each has to be hidden in turn before the fitted one is
    // shown.
    for (int k = 0; k < groupCount; ++k)
        SetEkParca(k, false);
    SetEkParca(id, true);
}

void Ekparca_Tuning::onCreate() {
    for (int k = 0; k < groupCount; ++k)
        authored_.capture(*group(k));
}

void Ekparca_Tuning::onStart() {
    backbuttonEkParca();
}

void Ekparca_Tuning::describe(TypeBuilder<Ekparca_Tuning>& t) {
    t.field("carID", &Ekparca_Tuning::carID);
    t.field("EkParca1", &Ekparca_Tuning::EkParca1);
    t.field("EkParca2", &Ekparca_Tuning::EkParca2);
    t.field("EkParca3", &Ekparca_Tuning::EkParca3);
    t.field("EkParca4", &Ekparca_Tuning::EkParca4);
    t.field("EkParca5", &Ekparca_Tuning::EkParca5);
    t.field("EkParca6", &Ekparca_Tuning::EkParca6);
    t.field("EkParca7", &Ekparca_Tuning::EkParca7);
    t.method("backbuttonEkParca", &Ekparca_Tuning::backbuttonEkParca);
}

} // namespace kerbside
