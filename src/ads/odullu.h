#pragma once
// The money ad of the garage: a rewarded ad that pays 5000 through the scene's wallet,
// counted up, when watched to the end. A new one is requested after each close.

#include "platform/ads/rewarded_ad.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <memory>

namespace kerbside {

class T_Money;

class odullu : public Component {
public:
    static constexpr int rewardMoney = 5000;

    std::unique_ptr<RewardedAd> odulluReklam;
    Ref<T_Money> tMoney; // the scene's wallet, found at start

    void Reklamİzlet();
    void LoadRewardAd();
    void caropenreward();
    void AdClosed();

    void onStart() override;
    void onDestroy() override;

    static void describe(TypeBuilder<odullu>& t);
};

} // namespace kerbside
