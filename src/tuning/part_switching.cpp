/*
 * Switches listed objects on and off and reads which item a car has fitted. An applier captures
 * the authored flags before it switches anything, then shows the fitted item, or restores those
 * flags when the index fits nothing.
 */
#include "tuning/part_switching.h"

#include "platform/log/log.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/store/store.h"

#include <string>

namespace kerbside::tuning {

void setGroup(const std::vector<Ref<Object>>& group, bool state) {
    for (Object* o : group)
        if (o) o->setActive(state);
}

void showOnly(const std::vector<Ref<Object>>& items, int id, bool state) {
    for (Object* o : items)
        if (o) o->setActive(false);
    // With three items, id 1 and state true leave only the second visible; id 3, id -1 or state
    // false leave all three hidden.
    if (id >= 0 && id < static_cast<int>(items.size()) && items[id]) items[id]->setActive(state);
}

int fittedItem(const Component& applier, int carID, ItemType family) {
    // A car with no stored selection gets item 0.
    return applier.store().getInt(keys::carSelection(carID, family), 0);
}

void logUnfitting(const Component& applier, int carID, ItemType family, int id) {
    logging::warning(applier.object().path() + ": fitted item " + std::to_string(id) + " of \"" +
                     keys::carSelection(carID, family) +
                     "\" is not one of this car's parts; showing the car as authored");
}

void AuthoredLook::capture(const std::vector<Ref<Object>>& objects) {
    // Entries are appended, so several lists can be captured in turn. Capturing a list again after
    // switching would make restore end on the later flags.
    for (Object* o : objects)
        if (o) states_.emplace_back(o, o->activeSelf());
}

void AuthoredLook::restore() const {
    // A part destroyed since (a rim replaced at run time) has nothing to restore.
    for (auto& [o, active] : states_)
        if (o) o->setActive(active);
}

} // namespace kerbside::tuning
