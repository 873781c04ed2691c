/*
 * Passes each call to the ad service with this handle's id; reward and close handlers are
 * registered separately, so either may be left unset.
 */
#include "platform/ads/rewarded_ad.h"

namespace kerbside {

RewardedAd::RewardedAd(AdService& service, const std::string& unit)
    : AdHandle(service, AdFormat::Rewarded, unit) {}

bool RewardedAd::show() {
    return service().show(id());
}

void RewardedAd::onUserEarnedReward(std::function<void(const AdReward&)> handler) {
    service().setOnReward(id(), std::move(handler));
}

void RewardedAd::onAdClosed(std::function<void()> handler) {
    service().setOnClosed(id(), std::move(handler));
}

} // namespace kerbside
