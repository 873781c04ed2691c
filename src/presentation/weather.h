#pragma once
// The weather the garage's dropdown chose, as the scenes read it from "weatherindex". A stored
// value outside these shows clear weather: nothing compares equal to it.

#include "core/save_keys.h"
#include "platform/store/store.h"

namespace kerbside {

enum class Weather : int {
    Clear = 0,
    Rain = 1, // with lightning in the sky
    Snowfall = 2,
    SnowCovered = 3, // snow on the ground and the trees
};

inline Weather storedWeather(const Store& store) {
    return static_cast<Weather>(store.getInt(keys::weatherIndex, 0));
}

} // namespace kerbside
