/*
 * Passes each call to the ad service with this handle's id, adding no state of its own.
 */
#include "platform/ads/interstitial_ad.h"

namespace kerbside {

InterstitialAd::InterstitialAd(AdService& service, const std::string& unit)
    : AdHandle(service, AdFormat::Interstitial, unit) {}

bool InterstitialAd::show() {
    return service().show(id());
}

void InterstitialAd::onAdClosed(std::function<void()> handler) {
    service().setOnClosed(id(), std::move(handler));
}

} // namespace kerbside
