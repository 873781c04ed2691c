#pragma once
// A full-screen rewarded ad: shown once per load; sends reward earned when watched to the end
// of its countdown (never for a skipped one), then closed when the player closes it.

#include "platform/ads/ad_handle.h"

#include <functional>

namespace kerbside {

class RewardedAd : public AdHandle {
public:
    RewardedAd(AdService& service, const std::string& unit);

    // False, logged, when nothing is loaded or the SDK refuses.
    bool show();
    void onUserEarnedReward(std::function<void(const AdReward&)> handler);
    void onAdClosed(std::function<void()> handler);
};

} // namespace kerbside
