#pragma once
// Which throttle control the touch-button panel shows, kept in the store: 0 the plain button
// (full throttle while held), any other value the gradual pedal (throttle by how far up it is
// held). Written only as 0 or 1.

#include <string_view>

namespace kerbside {

inline constexpr std::string_view gradualThrottleKey = "KademeliGazModu";

} // namespace kerbside
