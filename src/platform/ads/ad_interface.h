#pragma once
// The ads on the screen as interface a headless run can read and use: the banner under
// "AdBanner", the full-screen panel under "AdOverlay" with its "AdOverlay/Badge",
// "AdOverlay/Countdown" and "AdOverlay/Close" button.

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

namespace kerbside {

class AdService;
struct AdScreen;

// Where the banner lies on a screen of `screen` pixels: x, y from the top left, width, height.
// Its size is in device-independent pixels, a 720-pixel-high screen counting as 1x.
glm::vec4 bannerRect(const AdScreen& screen, glm::vec2 pixels);

// Entries in the form of the interface dump: the banner (with its
// rectangle on a screen of `pixels`), then the full-screen panel, drawn above everything.
// `badge` is the "Ad" badge as shown.
nlohmann::ordered_json adInterfaceEntries(const AdScreen& screen, glm::vec2 pixels = {0, 0},
                                          const std::string& badge = "Ad");
// The texts the ads show.
std::vector<std::string> adVisibleTexts(const AdScreen& screen, const std::string& badge = "Ad");

// Whether `path` names a part of the ads ("AdBanner", "AdOverlay/...").
bool isAdInterfacePath(const std::string& path);
// Whether the element at `path` is on the screen now.
bool adInterfaceShows(const AdService* ads, const std::string& path);
// A tap on an ad element. Only AdOverlay/Close takes taps; false with `why` otherwise.
bool tapAdInterface(AdService* ads, const std::string& path, std::string& why);

} // namespace kerbside
