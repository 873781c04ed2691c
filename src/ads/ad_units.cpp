/*
 * Looks up the platform's ad service for a component and runs a rewarded ad through loading and
 * showing. A run without the service yields null, which the load and show helpers accept and
 * ignore, so callers need no check of their own.
 */
#include "ads/ad_units.h"

#include "platform/ads/rewarded_ad.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/world/world.h"

namespace kerbside {

AdService* adServiceFor(const Component& owner) {
    AdService* ads = owner.world().platform().ads.get();
    if (!ads)
        logging::warning(owner.object().path() + ": " + owner.typeName() +
                         " shows no ads: this run has no advertising SDK");
    return ads;
}

std::unique_ptr<RewardedAd> startRewardedAd(const Component& owner, std::function<void()> earned,
                                            std::function<void()> closed) {
    AdService* ads = adServiceFor(owner);
    if (!ads) return nullptr;
    auto ad = std::make_unique<RewardedAd>(*ads, ads->unitFor(ad_units::rewarded));
    // The reward's details are dropped; callers only learn that it was earned. Both callbacks are
    // attached before the first load is requested.
    ad->onUserEarnedReward([earned = std::move(earned)](const AdReward&) { earned(); });
    ad->onAdClosed(std::move(closed));
    loadRewardedAd(ad.get());
    return ad;
}

void loadRewardedAd(RewardedAd* ad) {
    if (ad) ad->loadAd(AdRequest::Builder().build());
}

void showRewardedAd(RewardedAd* ad) {
    if (ad && ad->isLoaded()) ad->show();
}

} // namespace kerbside
