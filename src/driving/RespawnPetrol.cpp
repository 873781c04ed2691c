/*
 * Shows the fuel button exactly while the player's car has an empty tank, and passes a press on to
 * the fuel ad. onStart finds the ad and hooks the button, onFrame keeps the button in step with
 * the tank, and onDestroy unhooks it. Nothing here fills the tank itself.
 */
#include "driving/RespawnPetrol.h"

#include "ads/fuelReward.h"
#include "core/save_keys.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

namespace kerbside {

void RespawnPetrol::describe(TypeBuilder<RespawnPetrol>& t) {
    t.field("RewardButtonFuel", &RespawnPetrol::RewardButtonFuel);
    t.field("reward", &RespawnPetrol::reward);
    t.field("activePlayerVehicle", &RespawnPetrol::activePlayerVehicle);
    t.method("reklamizlebenzindoldur", &RespawnPetrol::reklamizlebenzindoldur);
}

void RespawnPetrol::onStart() {
    reward = scene().findFirst<fuelReward>(true);
    if (Button* b = RewardButtonFuel) {
        listener_ = b->onClick.addListener([this] { reklamizlebenzindoldur(); });
        b->object().setActive(false);
    }
    activePlayerVehicle = scene().system<VehiclePackage>().activePlayerVehicle();
}

void RespawnPetrol::onDestroy() {
    // The listener captures this, so it must not outlive the component. listener_ stays at -1 when
    // onStart found no button, and then there is nothing to remove.
    if (Button* b = RewardButtonFuel; b && listener_ >= 0) b->onClick.removeListener(listener_);
}

void RespawnPetrol::onFrame() {
    // The car may come after this starts (a parking level spawns it in the second phase, and
    // the order within a phase is open), or be replaced: look again while there is none.
    if (!activePlayerVehicle)
        activePlayerVehicle = scene().system<VehiclePackage>().activePlayerVehicle();
    Vehicle* car = activePlayerVehicle;
    Button* button = RewardButtonFuel;
    if (!car || !button) return;
    bool empty = car->fuelTank <= 0.0f;
    // Switches the button only when its state differs from the tank's, not on every frame.
    if (button->object().activeSelf() != empty) button->object().setActive(empty);
}

void RespawnPetrol::reklamizlebenzindoldur() {
    // The reward type is stored before the ad is asked for, so the request never goes out with an
    // older type still in the store.
    store().setInt(keys::rewardType, fuelReward::fullTankReward);
    if (fuelReward* ad = reward) {
        ad->Reklamİzlet();
    } else if (!warnedNoAd_) {
        warnedNoAd_ = true;
        logging::warning(object().path() +
                         ": RespawnPetrol: no fuelReward in the scene; the fuel ad cannot show");
    }
}

} // namespace kerbside
