/*
 * Serves one car at a time inside a trigger box. Enter and stay events both go to bodyInside,
 * which takes a vehicle as the target and starts a sequence that refreshes price and money every
 * frame. Button clicks arrive through listeners added in onStart and removed in onDestroy. The
 * player's money lives in the store, and totalMoney is a copy read again before each decision.
 * onTriggerExit gives the car its consumption back and clears the target, which also ends the
 * sequence.
 */
#include "driving/FuelStation.h"

#include "ads/fuelReward.h"
#include "core/money_text.h"
#include "core/save_keys.h"
#include "driving/fuel_level.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/vehicle.h"

#include <string>

namespace kerbside {

namespace {

void show(Object* o, bool on) {
    if (o) o->setActive(on);
}

void show(Button* b, bool on) {
    if (b) b->object().setActive(on);
}

} // namespace

void FuelStation::describe(TypeBuilder<FuelStation>& t) {
    t.field("targetVehicle", &FuelStation::targetVehicle);
    t.field("reward", &FuelStation::reward);
    t.field("fuelBuyButton", &FuelStation::fuelBuyButton);
    t.field("fuelButton", &FuelStation::fuelButton);
    t.field("fuelpanel", &FuelStation::fuelpanel);
    t.field("fuelpriceText", &FuelStation::fuelpriceText);
    t.field("totalMoneyText", &FuelStation::totalMoneyText);
    t.field("fuelPrice", &FuelStation::fuelPrice);
    t.field("fuelPercentage", &FuelStation::fuelPercentage);
    t.field("totalMoney", &FuelStation::totalMoney);
    t.field("isInsideCollider", &FuelStation::isInsideCollider);
    t.field("rewardButton", &FuelStation::rewardButton);
    t.method("FuelPanelOpen", &FuelStation::FuelPanelOpen);
    t.method("FuelPanelClose", &FuelStation::FuelPanelClose);
    t.method("FuelBuy", &FuelStation::FuelBuy);
    t.method("rewardFuel", &FuelStation::rewardFuel);
}

void FuelStation::onStart() {
    reward = scene().findFirst<fuelReward>(true);
    // The returned ids are kept so that onDestroy can remove exactly these listeners.
    if (Button* b = fuelButton) listeners_[0] = b->onClick.addListener([this] { FuelPanelOpen(); });
    if (Button* b = fuelBuyButton) listeners_[1] = b->onClick.addListener([this] { FuelBuy(); });
    if (Button* b = rewardButton) listeners_[2] = b->onClick.addListener([this] { rewardFuel(); });
    // Idle until a car drives in.
    show(fuelpanel, false);
    show(fuelButton, false);
}

// The listeners capture `this`, so they must be gone before the station is; a later click would
// otherwise call into a destroyed object.
void FuelStation::onDestroy() {
    // The order must match the slots filled in onStart. A slot still at -1 never had a button to
    // listen to.
    Button* buttons[3] = {fuelButton, fuelBuyButton, rewardButton};
    for (int i = 0; i < 3; ++i)
        if (buttons[i] && listeners_[i] >= 0) buttons[i]->onClick.removeListener(listeners_[i]);
}

void FuelStation::FuelPanelOpen() {
    show(fuelButton, false);
    show(fuelpanel, true);
}

// onStart adds no listener for this one; it is exposed by name in describe.
void FuelStation::FuelPanelClose() {
    show(fuelpanel, false);
    show(fuelButton, true);
}

void FuelStation::onTriggerEnter(Collider& other) {
    bodyInside(other);
}

// Staying is treated like entering, so a car already in the box is picked up again whenever the
// station has no target.
void FuelStation::onTriggerStay(Collider& other) {
    bodyInside(other);
}

void FuelStation::bodyInside(Collider& other) {
    if (fuelpanel || fuelButton || fuelBuyButton || rewardButton) show(fuelButton, true);
    // The first car keeps its place until the target is cleared. Since stay events come through
    // here too, this return also keeps the running sequence from being restarted.
    if (targetVehicle) return;
    // Only a car is served: a walking driver (or anything else) just passes through.
    Vehicle* car = other.object().getInParent<Vehicle>();
    if (!car) return;
    // Target and flag are both set before the sequence starts, because its loop tests both ahead
    // of the first refresh.
    targetVehicle = car;
    isInsideCollider = true;
    stopSequence(refresh_); // one refresh per station, however often a car comes back
    refresh_ = startSequence(refreshWhileInside());
}

// Refreshes first and waits afterwards, so the first pass already fills in the price. The loop
// ends as soon as the flag drops or the target is cleared.
Sequence FuelStation::refreshWhileInside() {
    while (isInsideCollider && targetVehicle) {
        UpdateWhileInsideCollider();
        co_await nextFrame();
    }
}

// Needs a target: the pointer is used unchecked, and both callers test it first. It sets
// fuelPercentage and then derives fuelPrice from it, so the two belong to the same moment.
void FuelStation::priceTargetTank() {
    Vehicle* car = targetVehicle;
    if (!hasTankCapacity(car->fuelCapacity) && warnedCar_.get() != car) {
        warnedCar_ = car;
        logging::warning(object().path() + ": FuelStation: the car \"" + car->object().path() +
                         "\" has a tank capacity of " + std::to_string(car->fuelCapacity) +
                         "; the station sells it nothing");
    }
    fuelPercentage = hasTankCapacity(car->fuelCapacity)
                         ? tankPercent(car->fuelTank, car->fuelCapacity)
                         : 100; // nothing to fill: a price of 0
    fuelPrice = fullTankPrice(fuelPercentage);
}

void FuelStation::UpdateWhileInsideCollider() {
    Vehicle* car = targetVehicle;
    if (!car) return;
    totalMoney = store().getInt(keys::totalMoney, 0);
    // Written on every pass, so the car burns nothing while served, even if something else sets
    // the rate in between.
    car->fuelConsumption = 0.0f;
    priceTargetTank();
    // This only switches towards buying; the switch to the reward button happens in FuelBuy when a
    // purchase is refused. With a price of 80, a player who was refused at 50 gets the buy button
    // back on reaching exactly 80.
    if (totalMoney >= fuelPrice) {
        show(rewardButton, false);
        show(fuelBuyButton, true);
    }
    if (Text* t = totalMoneyText) t->text = moneyText(totalMoney);
    if (Text* t = fuelpriceText) t->text = moneyText(fuelPrice);
}

void FuelStation::FuelBuy() {
    Vehicle* car = targetVehicle;
    if (!car) return;
    // The store, not last frame's copy: a reward or a level's pay may have landed since.
    totalMoney = store().getInt(keys::totalMoney, 0);
    // Priced again at the moment of purchase, and before the tank is filled, since a full tank
    // would change the price.
    priceTargetTank();
    if (totalMoney < fuelPrice) {
        show(rewardButton, true);
        show(fuelBuyButton, false);
        return;
    }
    // The test above guarantees that the balance stays at zero or more: 500 less a price of 120
    // leaves 380.
    totalMoney -= fuelPrice;
    // A car without tank capacity was priced as already full, so its tank is left alone.
    if (hasTankCapacity(car->fuelCapacity)) car->fuelTank = car->fuelCapacity;
    store().setInt(keys::totalMoney, totalMoney);
    if (Text* t = totalMoneyText) t->text = moneyText(totalMoney);
    show(fuelpanel, false);
    show(fuelButton, false);
}

void FuelStation::rewardFuel() {
    // Stored before the ad starts, so that code reading the key during the ad finds the money
    // reward.
    store().setInt(keys::rewardType, fuelReward::moneyReward);
    if (fuelReward* ad = reward) {
        ad->Reklamİzlet();
    } else if (!warnedNoAd_) {
        warnedNoAd_ = true;
        logging::warning(object().path() +
                         ": FuelStation: no fuelReward in the scene; the money ad cannot show");
    }
}

void FuelStation::onTriggerExit(Collider& other) {
    if (fuelpanel || fuelButton) {
        show(fuelpanel, false);
        show(fuelButton, false);
    }
    if (other.object().getInParent<Vehicle>()) isInsideCollider = false;
    if (Vehicle* car = targetVehicle) {
        // The fixed normal rate is set, not the one the car arrived with; that value is not kept.
        car->fuelConsumption = normalConsumption;
        targetVehicle = nullptr;
    }
}

} // namespace kerbside
