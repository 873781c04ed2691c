#pragma once
// A fuel station: while a car stands in the station's trigger box the fuel button shows, the
// fuel panel shows the player's money and the price of a full tank, and buying takes the
// price from "totalMoneyKey" and fills the tank. Short of money, the panel offers the fuel ad
// for money instead. No fuel burns while a car is served; leaving gives the car the normal
// consumption rate back.
//
//   {"type": "FuelStation", "fuelButton": "@Canvas/FuelButton", "fuelpanel": "@Canvas/FuelPanel",
//    "fuelBuyButton": "@Canvas/FuelPanel/Buy", "rewardButton": "@Canvas/FuelPanel/Reward",
//    "fuelpriceText": "@Canvas/FuelPanel/Price", "totalMoneyText": "@Canvas/FuelPanel/Money"}

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Button;
class Text;
class Vehicle;
class fuelReward;

class FuelStation : public Component {
public:
    // What every car burns once it leaves a station (its normal rate).
    static constexpr float normalConsumption = 0.1f;

    Ref<Vehicle> targetVehicle;
    Ref<fuelReward> reward; // the scene's fuel ad, looked up when the station starts
    Ref<Button> fuelBuyButton;
    Ref<Button> fuelButton;
    Ref<Object> fuelpanel;
    Ref<Text> fuelpriceText;
    Ref<Text> totalMoneyText;
    int fuelPrice = 0;
    int fuelPercentage = 0;
    int totalMoney = 0;
    bool isInsideCollider = false;
    Ref<Button> rewardButton;

    void FuelPanelOpen();
    // The panel's close button: back to the fuel button while the car is still in.
    void FuelPanelClose();
    void FuelBuy();
    void rewardFuel();
    // One refresh of the panel for the car being served.
    void UpdateWhileInsideCollider();

    void onStart() override;
    void onDestroy() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerStay(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    static void describe(TypeBuilder<FuelStation>& t);

private:
    void bodyInside(Collider& other);
    Sequence refreshWhileInside();
    // The price of the target's tank now; a tank without capacity sells nothing (logged once
    // per car).
    void priceTargetTank();

    SequenceId refresh_ = 0;
    Ref<Vehicle> warnedCar_;
    bool warnedNoAd_ = false;
    int listeners_[3] = {-1, -1, -1};
};

} // namespace kerbside
