#pragma once
// The empty-tank offer: while the player's car has no fuel left, a button offers the fuel ad,
// which fills the tank when the reward is earned.
//
//   {"type": "RespawnPetrol", "RewardButtonFuel": "@Canvas/EmptyTankButton"}

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Button;
class Vehicle;
class fuelReward;

class RespawnPetrol : public Component {
public:
    Ref<Button> RewardButtonFuel;
    Ref<fuelReward> reward;
    Ref<Vehicle> activePlayerVehicle;

    // Bound to RewardButtonFuel: asks the fuel ad for a full tank.
    void reklamizlebenzindoldur();

    void onStart() override;
    void onFrame() override;
    void onDestroy() override;

    static void describe(TypeBuilder<RespawnPetrol>& t);

private:
    int listener_ = -1;
    bool warnedNoAd_ = false;
};

} // namespace kerbside
