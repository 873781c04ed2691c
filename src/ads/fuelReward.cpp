/*
 * Gives the player a full tank or money for watching a rewarded ad. The chosen kind is written to
 * the store before the ad is shown and read back when the reward is earned. Closing the ad
 * requests the next one.
 */
#include "ads/fuelReward.h"

#include "ads/ad_units.h"
#include "ads/stored_money.h"
#include "core/save_keys.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

namespace kerbside {

void fuelReward::describe(TypeBuilder<fuelReward>& t) {
    t.field("rewardType", &fuelReward::rewardType);
    t.method("Reklamİzlet", &fuelReward::Reklamİzlet);
    t.method("LoadRewardAd", &fuelReward::LoadRewardAd);
    t.method("watchForReward", &fuelReward::watchForReward);
}

void fuelReward::onStart() {
    // Both callbacks capture this, so the ad must not outlive the component; onDestroy releases
    // it.
    odulluReklam = startRewardedAd(
        *this, [this] { caropenreward(); }, [this] { AdClosed(); });
}

void fuelReward::onDestroy() {
    odulluReklam.reset();
}

void fuelReward::LoadRewardAd() {
    loadRewardedAd(odulluReklam.get());
}

void fuelReward::Reklamİzlet() {
    showRewardedAd(odulluReklam.get());
}

void fuelReward::watchForReward(int kind) {
    store().setInt(keys::rewardType, kind);
    Reklamİzlet();
}

void fuelReward::caropenreward() {
    // A key never written reads as 0. A kind that matches neither branch below gives nothing.
    rewardType = store().getInt(keys::rewardType, 0);
    if (rewardType == fullTankReward) {
        auto* package = scene().findSystem<VehiclePackage>();
        // A scene without the vehicle system is treated like one without an active car: a warning
        // and no fuel.
        Vehicle* car = package ? package->activePlayerVehicle() : nullptr;
        if (!car) {
            logging::warning(object().path() +
                             ": fuelReward earned a full tank, but there is no active player "
                             "vehicle to fill");
            return;
        }
        car->fuelTank = car->fuelCapacity;
    } else if (rewardType == moneyReward) {
        // Straight to the store: the fuel station reads the new total from there.
        addToStoredMoney(store(), rewardMoney);
    }
}

void fuelReward::AdClosed() {
    // The same ad object is loaded again, whether or not a reward was earned.
    LoadRewardAd();
}

} // namespace kerbside
