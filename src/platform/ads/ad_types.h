#pragma once
// The small words of the advertising interface: formats, the banner's size and place, the
// empty request, the reward, and how the offline SDK answers (--ads fill|no-fill|fail-show).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kerbside {

enum class AdFormat { Banner, Interstitial, Rewarded };

// The standard phone banner, 320 x 50 device-independent pixels.
struct AdSize {
    int width = 320;
    int height = 50;
    static AdSize banner() { return {}; }
};

enum class AdPosition { Top, Bottom };

// A request for an advertisement. The game only ever builds the empty one: no targeting,
// no keywords, no extras.
struct AdRequest {
    class Builder {
    public:
        AdRequest build() const { return {}; }
    };
};

struct AdReward {
    std::string type = "coins";
    int amount = 1;
};

// How requests and shows end: filled and shown, never filled, or filled but refused at show.
enum class AdMode { Fill, NoFill, FailShow };

std::optional<AdMode> adModeNamed(std::string_view name);
const char* adModeName(AdMode mode);
const char* adFormatName(AdFormat format);

// A generation-checked handle of one ad object inside the SDK; 0 is none.
using AdId = std::uint32_t;

} // namespace kerbside
