#pragma once
// One entry of the car catalogue: what the garage shows and charges for one car template.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/ref.h"

#include <string>

namespace kerbside {

class Object;

struct Cars {
    std::string vehicleName; // shown under the car
    Ref<Object> playerCar;   // kept for the data's sake; the game does not use it
    bool unlocked = false;   // owned from the start without paying
    int price = 25000;       // 0 or less also makes the car owned from the start

    bool freeOfCharge() const { return unlocked || price <= 0; }

    static void describe(TypeBuilder<Cars>& t);
};

} // namespace kerbside
