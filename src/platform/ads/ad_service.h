#pragma once
// The advertising SDK as the game sees it. Game code creates its ads through the three ad
// classes (banner_view.h, interstitial_ad.h, rewarded_ad.h), which talk to this; the world
// and the backends drive the rest. The SDK we ship behind it is OfflineAds.
//
// Notifications (closed, reward earned) are queued by the SDK and handed to their handlers
// on the main thread, at the start of the next game frame and before a scene change takes
// effect, a reward before its close. While a full-screen ad is up the game gets no frames.

#include "platform/ads/ad_screen.h"
#include "platform/ads/ad_types.h"
#include "platform/device/wall_clock.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kerbside {

class AdService {
public:
    virtual ~AdService() = default;

    // The unit id the settings give a role: "banner", "interstitial", "rewarded" (shared by
    // the money and fuel ads) or "timedRewarded". Empty, with a log line, when not set.
    virtual std::string unitFor(std::string_view role) const = 0;

    // --- the ad classes' side ------------------------------------------------------------
    virtual AdId create(AdFormat format, const std::string& unit) = 0;
    // Destroying an ad whose notification is running waits until the handler returns.
    virtual void destroy(AdId id) = 0;
    virtual void request(AdId id, const AdRequest& request) = 0;
    virtual bool isLoaded(AdId id) const = 0;
    // Full-screen ads: puts it up and consumes it. Banners: shows it again once loaded.
    // False, logged, when refused.
    virtual bool show(AdId id) = 0;
    virtual void hide(AdId id) = 0; // banners
    virtual void setBannerLayout(AdId id, AdSize size, AdPosition position) = 0;
    virtual void setOnClosed(AdId id, std::function<void()> handler) = 0;
    virtual void setOnReward(AdId id, std::function<void(const AdReward&)> handler) = 0;
    // When a full-screen ad of `unit` was last shown or closed, in this run; the SDK outlives
    // scenes, so spacing between ads holds across a scene change.
    virtual std::optional<WallTime> lastFullScreen(const std::string& unit) const = 0;

    // --- the world's and the backends' side ----------------------------------------------
    // Moves loads and the countdown on to `now`; called at the start of every frame.
    virtual void update(WallTime now) = 0;
    // True while a full-screen ad is up: the game beneath stands still.
    virtual bool fullScreenUp() const = 0;
    // Hands the queued notifications to their handlers (main thread only).
    virtual void deliverNotifications() = 0;
    virtual const AdScreen& screen() const = 0;
    // The player taps the panel's close button. False with `why` when it cannot be used yet.
    virtual bool tapClose(std::string& why) = 0;

    virtual void setMode(AdMode mode) = 0;
    virtual AdMode mode() const = 0;
};

} // namespace kerbside
