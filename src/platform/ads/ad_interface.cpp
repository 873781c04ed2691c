/*
 * Turns the AdScreen state into JSON entries and answers path queries and taps on them.
 * adInterfaceEntries builds the list afresh on each call; adVisibleTexts and adInterfaceShows both
 * walk that list, so they agree with the dump. A tap goes the other way, through tapAdInterface to
 * the service's tapClose. Nothing is kept between calls, so an answer holds only until the screen
 * changes.
 */
#include "platform/ads/ad_interface.h"

#include "platform/ads/ad_service.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace kerbside {

namespace {

nlohmann::ordered_json entry(const std::string& path, const char* kind, const std::string& text,
                             bool usable = false) {
    return {{"path", path}, {"kind", kind}, {"text", text}, {"usable", usable}, {"value", nullptr}};
}

} // namespace

glm::vec4 bannerRect(const AdScreen& screen, glm::vec2 pixels) {
    const AdScreen::Banner& b = screen.banner;
    // A 1440-pixel-high screen gives 2, so a 320 x 50 banner covers 640 x 100 pixels. Below 720
    // the scale stays at 1, above 2160 at 3.
    float d = std::clamp(pixels.y / 720.0f, 1.0f, 3.0f);
    glm::vec2 size(b.size.width * d, b.size.height * d);
    float y = b.position == AdPosition::Top ? 0.0f : pixels.y - size.y;
    return {(pixels.x - size.x) * 0.5f, y, size.x, size.y};
}

nlohmann::ordered_json adInterfaceEntries(const AdScreen& screen, glm::vec2 pixels,
                                          const std::string& badge) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    if (screen.banner.shown) {
        auto e = entry("AdBanner", "image", screen.banner.sponsor);
        // The default size of {0, 0} means no screen is known: the banner is still listed, but
        // without a rectangle and not usable.
        if (pixels.x > 0.0f && pixels.y > 0.0f) {
            glm::vec4 r = bannerRect(screen, pixels);
            // The banner takes taps (it would open the sponsor's page), so nothing of ours
            // may lie beneath it.
            e["usable"] = true;
            e["rect"] = {r.x, r.y, r.z, r.w};
            e["blocked"] = false;
        }
        out.push_back(e);
        out.push_back(entry("AdBanner/Badge", "text", badge));
    }
    if (screen.overlay.up) {
        const auto& o = screen.overlay;
        out.push_back(entry("AdOverlay", "image", o.sponsor));
        out.push_back(entry("AdOverlay/Badge", "text", badge));
        if (!o.countdown.empty()) out.push_back(entry("AdOverlay/Countdown", "text", o.countdown));
        out.push_back(entry("AdOverlay/Close", "button", AdScreen::closeText, o.closeUsable));
    }
    return out;
}

std::vector<std::string> adVisibleTexts(const AdScreen& screen, const std::string& badge) {
    std::vector<std::string> out;
    for (const auto& e : adInterfaceEntries(screen, {0, 0}, badge))
        if (e["kind"] != "image") out.push_back(e["text"].get<std::string>());
    return out;
}

bool isAdInterfacePath(const std::string& path) {
    for (const char* root : {"AdBanner", "AdOverlay"}) {
        std::string r = root;
        // The added slash keeps a longer name such as "AdBannerX" from matching, while
        // "AdBanner/Badge" does.
        if (path == r || path.rfind(r + "/", 0) == 0) return true;
    }
    return false;
}

bool adInterfaceShows(const AdService* ads, const std::string& path) {
    if (!ads) return false;
    for (const auto& e : adInterfaceEntries(ads->screen()))
        if (e["path"] == path) return true;
    return false;
}

bool tapAdInterface(AdService* ads, const std::string& path, std::string& why) {
    if (!ads) return why = "this run has no advertising SDK", false;
    if (path != "AdOverlay/Close") return why = "\"" + path + "\" takes no taps", false;
    return ads->tapClose(why);
}

} // namespace kerbside
