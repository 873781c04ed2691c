#pragma once
// The offline SDK's settings, a data file (assets/ads/ad_settings.json):
//
//   "units":      the four unit ids the game uses, by role (banner, interstitial, rewarded,
//                 timedRewarded)
//   "inventory":  the units the SDK fills, each with its format
//   "loadSeconds":         wall-clock seconds a request takes to fill (default 1)
//   "interstitialSeconds": countdown before an interstitial may be closed (0..10, default 5)
//   "rewardedSeconds":     countdown a rewarded ad must run to pay (0..30, default 15)
//   "creatives":  made-up sponsors, each with a "banner" and a "fullScreen" image

#include "platform/ads/ad_types.h"

#include <nlohmann/json_fwd.hpp>

#include <map>
#include <string>
#include <vector>

namespace kerbside {

struct AdCreative {
    std::string sponsor;
    std::string banner;     // image path in the data folder
    std::string fullScreen; // image path in the data folder
};

struct AdSettings {
    static constexpr const char* file = "ads/ad_settings.json";
    static constexpr double maxInterstitialSeconds = 10.0;
    static constexpr double maxRewardedSeconds = 30.0;

    std::map<std::string, std::string, std::less<>> units;  // role -> unit id
    std::map<std::string, AdFormat, std::less<>> inventory; // unit id -> format
    double loadSeconds = 1.0;
    double interstitialSeconds = 5.0;
    double rewardedSeconds = 15.0;
    std::vector<AdCreative> creatives;

    // Reads the settings; false with `error` naming the member ("/loadSeconds: ...").
    static bool parse(const nlohmann::json& j, AdSettings& out, std::string& error);
};

} // namespace kerbside
