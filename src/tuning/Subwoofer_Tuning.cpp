/*
 * Shows one of four groups of parts according to the item fitted on the car. onCreate captures the
 * authored look before onStart switches anything, and backbuttonSubwoofer then either shows the
 * fitted group alone or restores that capture. SetSubwoofer touches a single group, so hiding the
 * others is left to its caller.
 */
#include "tuning/Subwoofer_Tuning.h"

#include "platform/data/registry.h"

namespace kerbside {

// The order of the table ties ids to fields: id 0 is Subwoofer1 and id 3 is Subwoofer4. An id of
// -1 or 4 gives null, which the callers use as their range check.
std::vector<Ref<Object>>* Subwoofer_Tuning::group(int id) {
    static constexpr std::vector<Ref<Object>> Subwoofer_Tuning::*groups[groupCount] = {
        &Subwoofer_Tuning::Subwoofer1, &Subwoofer_Tuning::Subwoofer2, &Subwoofer_Tuning::Subwoofer3,
        &Subwoofer_Tuning::Subwoofer4};
    return id >= 0 && id < groupCount ? &(this->*groups[id]) : nullptr;
}

void Subwoofer_Tuning::SetSubwoofer(int id, bool state) {
    if (auto* g = group(id)) tuning::setGroup(*g, state);
}

void Subwoofer_Tuning::backbuttonSubwoofer() {
    int id = tuning::fittedItem(*this, carID, keys::ItemType::Subwoofer);
    // An empty group counts as no fit, because hiding all the groups for it would leave nothing
    // shown.
    if (!group(id) || group(id)->empty()) {
        tuning::logUnfitting(*this, carID, keys::ItemType::Subwoofer, id);
        authored_.restore();
        return;
    }
    for (int k = 0; k < groupCount; ++k)
        SetSubwoofer(k, false);
    SetSubwoofer(id, true);
}

// Every group has to be captured before the first switch, or restore would bring back an already
// changed look.
void Subwoofer_Tuning::onCreate() {
    for (int k = 0; k < groupCount; ++k)
        authored_.capture(*group(k));
}

void Subwoofer_Tuning::onStart() {
    backbuttonSubwoofer();
}

void Subwoofer_Tuning::describe(TypeBuilder<Subwoofer_Tuning>& t) {
    t.field("carID", &Subwoofer_Tuning::carID);
    t.field("Subwoofer1", &Subwoofer_Tuning::Subwoofer1);
    t.field("Subwoofer2", &Subwoofer_Tuning::Subwoofer2);
    t.field("Subwoofer3", &Subwoofer_Tuning::Subwoofer3);
    t.field("Subwoofer4", &Subwoofer_Tuning::Subwoofer4);
    t.method("backbuttonSubwoofer", &Subwoofer_Tuning::backbuttonSubwoofer);
}

} // namespace kerbside
