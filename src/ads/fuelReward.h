#pragma once
// The fuel ad: a rewarded ad for the fuel stations, paying what "rewardType" asks for when
// the reward is earned: 1 money (5000 into the store), 2 a full tank for the player's car.
//
// Fuel stations call watchForReward(kind), which writes "rewardType" and shows the ad
// (Reklamİzlet), or write the key themselves and call Reklamİzlet.

#include "platform/ads/rewarded_ad.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <memory>

namespace kerbside {

class fuelReward : public Component {
public:
    static constexpr int moneyReward = 1;
    static constexpr int fullTankReward = 2;
    static constexpr int rewardMoney = 5000;

    std::unique_ptr<RewardedAd> odulluReklam;
    int rewardType = 0;

    void Reklamİzlet();
    void LoadRewardAd();
    void caropenreward();
    void AdClosed();
    // The fuel stations' entry point: asks for reward `kind`, then shows the ad.
    void watchForReward(int kind);

    void onStart() override;
    void onDestroy() override;

    static void describe(TypeBuilder<fuelReward>& t);
};

} // namespace kerbside
