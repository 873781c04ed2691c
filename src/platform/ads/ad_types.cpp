/*
 * Converts ad modes and formats to their words, and mode names back to modes. One table serves
 * both mode functions, so the two directions agree; names must match exactly, case included.
 */
#include "platform/ads/ad_types.h"

namespace kerbside {

namespace {

constexpr struct {
    const char* name;
    AdMode mode;
} modes[] = {{"fill", AdMode::Fill}, {"no-fill", AdMode::NoFill}, {"fail-show", AdMode::FailShow}};

} // namespace

std::optional<AdMode> adModeNamed(std::string_view name) {
    for (const auto& m : modes)
        if (name == m.name) return m.mode;
    return std::nullopt;
}

const char* adModeName(AdMode mode) {
    for (const auto& m : modes)
        if (m.mode == mode) return m.name;
    return "fill";
}

const char* adFormatName(AdFormat format) {
    switch (format) {
    case AdFormat::Banner:
        return "banner";
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    }
    // Reached only by a value outside the three named formats.
    return "ad";
}

} // namespace kerbside
