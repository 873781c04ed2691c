#pragma once
// A full-screen interstitial: shown once per load; sends closed when the player closes it.

#include "platform/ads/ad_handle.h"

#include <functional>

namespace kerbside {

class InterstitialAd : public AdHandle {
public:
    InterstitialAd(AdService& service, const std::string& unit);

    // False, logged, when nothing is loaded or the SDK refuses.
    bool show();
    void onAdClosed(std::function<void()> handler);
};

} // namespace kerbside
