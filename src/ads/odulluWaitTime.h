#pragma once
// The timed offer: every `sure` seconds of game time it requests a rewarded ad and, when one
// is loaded, shows the warning panel for `uyarıSüresi` seconds before showing the ad. It pays
// nothing; a reward is only logged.

#include "platform/ads/rewarded_ad.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <memory>

namespace kerbside {

class Object;

class odulluWaitTime : public Component {
public:
    static constexpr const char* notLoadedLog = "Ödüllü reklam yüklenmedi.";
    static constexpr const char* rewardLog = "ödülAlınıdı";

    std::unique_ptr<RewardedAd> odulluReklam;
    float sure = 0.0f;
    float uyarıSüresi = 5.0f;
    Ref<Object> uyarıPaneli;

    void CarOpenReward();

    void onStart() override;
    void onDestroy() override;

    static void describe(TypeBuilder<odulluWaitTime>& t);

private:
    Sequence offers();
    // A wait of `seconds`, or of one frame when the value could never be waited out.
    static bool waitable(float seconds);
};

} // namespace kerbside
