/*
 * Turns the state of the ad screen into a list of JSON entries and answers questions from that
 * list. The visible texts are its entries that are not images, and an element counts as shown when
 * its path is in it, so a new entry reaches both without further code. Taps go the other way, to
 * the service.
 */
#include "platform/ads/ad_interface.h"

#include "platform/ads/ad_service.h"

namespace kerbside {

namespace {

nlohmann::ordered_json entry(const std::string& path, const char* kind, const std::string& text,
                             bool usable = false) {
    // nlohmann reads a list of pairs that each begin with a string as an object, and ordered_json
    // keeps the keys in this order.
    return {{"path", path}, {"kind", kind}, {"text", text}, {"usable", usable}, {"value", nullptr}};
}

} // namespace

nlohmann::ordered_json adInterfaceEntries(const AdScreen& screen) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    if (screen.banner.shown) {
        out.push_back(entry("AdBanner", "image", screen.banner.sponsor));
        out.push_back(entry("AdBanner/Badge", "text", AdScreen::badgeText));
    }
    if (screen.overlay.up) {
        const auto& o = screen.overlay;
        out.push_back(entry("AdOverlay", "image", o.sponsor));
        out.push_back(entry("AdOverlay/Badge", "text", AdScreen::badgeText));
        if (!o.countdown.empty()) out.push_back(entry("AdOverlay/Countdown", "text", o.countdown));
        out.push_back(entry("AdOverlay/Close", "button", AdScreen::closeText, o.closeUsable));
    }
    return out;
}

std::vector<std::string> adVisibleTexts(const AdScreen& screen) {
    std::vector<std::string> out;
    for (const auto& e : adInterfaceEntries(screen))
        if (e["kind"] != "image") out.push_back(e["text"].get<std::string>());
    return out;
}

bool isAdInterfacePath(const std::string& path) {
    for (const char* root : {"AdBanner", "AdOverlay"}) {
        std::string r = root;
        // The added slash limits the match to whole path parts: "AdOverlay/Close" matches,
        // "AdOverlayX" does not.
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
    // The comma operator stores the reason first, then yields false as the result.
    if (!ads) return why = "this run has no advertising SDK", false;
    if (path != "AdOverlay/Close") return why = "\"" + path + "\" takes no taps", false;
    // Whether the button can be used yet is for the service to decide, and it fills why when it
    // refuses.
    return ads->tapClose(why);
}

} // namespace kerbside
