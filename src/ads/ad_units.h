#pragma once
// How the ad components reach the advertising SDK, and the four unit roles whose ids the
// SDK's settings file holds (no unit id lives in code).

#include <string_view>

namespace kerbside {

class AdService;
class Component;

namespace ad_units {
inline constexpr std::string_view banner = "banner";
inline constexpr std::string_view interstitial = "interstitial";
// Shared by the money and the fuel ad.
inline constexpr std::string_view rewarded = "rewarded";
inline constexpr std::string_view timedRewarded = "timedRewarded";
} // namespace ad_units

// The platform's SDK, or null with a warning naming the component's object.
AdService* adServiceFor(const Component& owner);

} // namespace kerbside
