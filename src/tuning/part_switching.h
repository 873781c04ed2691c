#pragma once
// What the appliers that switch alternative objects share: showing and hiding groups, the
// "at most one of a list" rule, reading the car's fitted item, and the authored look kept
// for a fitted index that does not fit the car's lists.

#include "core/save_keys.h"
#include "platform/scene/ref.h"

#include <utility>
#include <vector>

namespace kerbside {

class Component;
class Object;

namespace tuning {

using keys::ItemType;

// Shows or hides every object of a group (empty entries are skipped).
void setGroup(const std::vector<Ref<Object>>& group, bool state);
// Hides every object of the list, then shows or hides entry id when there is one; an empty
// entry stands for "none", so at most one entry is ever left visible.
void showOnly(const std::vector<Ref<Object>>& items, int id, bool state);

// The fitted item of a family for a car, as the store holds it.
int fittedItem(const Component& applier, int carID, ItemType family);
// One log line for a fitted index outside the applier's lists.
void logUnfitting(const Component& applier, int carID, ItemType family, int id);

// The active flags the car was authored with, restored when its fitted index fits nothing.
class AuthoredLook {
public:
    void capture(const std::vector<Ref<Object>>& objects);
    void restore() const;

private:
    std::vector<std::pair<Ref<Object>, bool>> states_;
};

} // namespace tuning
} // namespace kerbside
