/*
 * Runs once at creation, taking each rim of the groups in T_Rings, finding the wheel of the same
 * name under the parent object, and moving the rim there.
 */
#include "tuning/RimMount.h"

#include "platform/data/registry.h"
#include "platform/scene/object.h"
#include "tuning/T_Rings.h"

#include <string>

namespace kerbside {

void RimMount::onCreate() {
    if (!rings) rings = object().get<T_Rings>();
    Object* car = object().parent();
    if (!rings || !car) return;
    for (int k = 0; k < T_Rings::groupCount; ++k)
        for (Object* rim : *rings->group(k)) {
            if (!rim || rim->isDescendantOf(*car) == false) continue;
            // The search can return the rim itself, since it is still under the car; such a rim
            // stays where it is.
            Object* wheel = car->find(rim->name());
            if (!wheel || wheel == rim) continue;
            rim->setParent(wheel, true);
            // The new name, "Rim2" for group 2, keeps a later search for the wheel's name from
            // finding this rim.
            rim->setName("Rim" + std::to_string(k));
        }
}

void RimMount::describe(TypeBuilder<RimMount>& t) {
    t.field("rings", &RimMount::rings);
}

} // namespace kerbside
