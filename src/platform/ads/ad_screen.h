#pragma once
// What the advertising SDK puts on the screen, for the backends to draw: the banner strip at
// the top and the full-screen panel with its creative, "Ad" badge, countdown and close button.
// Headless runs show the same as interface entries under AdBanner and AdOverlay.

#include "platform/ads/ad_types.h"

#include <memory>
#include <string>

namespace kerbside {

class Texture;

struct AdScreen {
    static constexpr const char* badgeText = "Ad";
    static constexpr const char* closeText = "Close";
    static constexpr const char* rewardDoneText = "Reward earned";

    struct Banner {
        bool shown = false;
        AdSize size;
        AdPosition position = AdPosition::Top;
        std::shared_ptr<const Texture> image;
        std::string sponsor;
    };
    struct Overlay {
        bool up = false;
        AdFormat format = AdFormat::Interstitial;
        std::shared_ptr<const Texture> image;
        std::string sponsor;
        std::string countdown; // whole seconds left, or what the end of it brought
        bool closeUsable = false;
    };
    Banner banner;
    Overlay overlay;
};

} // namespace kerbside
