#pragma once
// The ads on the screen as interface a headless run can read and use: the banner under
// "AdBanner", the full-screen panel under "AdOverlay" with its "AdOverlay/Badge",
// "AdOverlay/Countdown" and "AdOverlay/Close" button.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace kerbside {

class AdService;
struct AdScreen;

// Entries in the form of the interface dump, drawn above everything: banner, then panel.
nlohmann::ordered_json adInterfaceEntries(const AdScreen& screen);
// The texts the ads show.
std::vector<std::string> adVisibleTexts(const AdScreen& screen);

// Whether `path` names a part of the ads ("AdBanner", "AdOverlay/...").
bool isAdInterfacePath(const std::string& path);
// Whether the element at `path` is on the screen now.
bool adInterfaceShows(const AdService* ads, const std::string& path);
// A tap on an ad element. Only AdOverlay/Close takes taps; false with `why` otherwise.
bool tapAdInterface(AdService* ads, const std::string& path, std::string& why);

} // namespace kerbside
