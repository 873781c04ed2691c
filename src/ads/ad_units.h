#pragma once
// How the ad components reach the advertising SDK, and the four unit roles whose ids the
// SDK's settings file holds (no unit id lives in code).

#include <functional>
#include <memory>
#include <string_view>

namespace kerbside {

class AdService;
class Component;
class RewardedAd;

namespace ad_units {
inline constexpr std::string_view banner = "banner";
inline constexpr std::string_view interstitial = "interstitial";
// Shared by the money and the fuel ad.
inline constexpr std::string_view rewarded = "rewarded";
inline constexpr std::string_view timedRewarded = "timedRewarded";
} // namespace ad_units

// The platform's SDK, or null with a warning naming the component's object.
AdService* adServiceFor(const Component& owner);

// The rewarded ad the money and the fuel ad set up alike: on the shared "rewarded" unit,
// `earned` run when it is watched to the end and `closed` when it closes, its first load
// requested. Null when the platform has no SDK (adServiceFor has warned).
std::unique_ptr<RewardedAd> startRewardedAd(const Component& owner, std::function<void()> earned,
                                            std::function<void()> closed);
// Requests another ad; nothing without one.
void loadRewardedAd(RewardedAd* ad);
// Shows the ad if one has loaded.
void showRewardedAd(RewardedAd* ad);

} // namespace kerbside
