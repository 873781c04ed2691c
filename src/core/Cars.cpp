/*
 * Registers the data of a catalogue entry by name; freeOfCharge is computed from it and is not
 * registered.
 */
#include "core/Cars.h"

#include "platform/data/registry.h"

namespace kerbside {

void Cars::describe(TypeBuilder<Cars>& t) {
    t.field("vehicleName", &Cars::vehicleName);
    t.field("playerCar", &Cars::playerCar);
    t.field("unlocked", &Cars::unlocked);
    t.field("price", &Cars::price);
}

} // namespace kerbside
