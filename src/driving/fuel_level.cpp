#include "driving/fuel_level.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

bool hasTankCapacity(float capacity) {
    return std::isfinite(capacity) && capacity > 0.0f;
}

int tankPercent(float content, float capacity) {
    if (!hasTankCapacity(capacity) || std::isnan(content)) return 0;
    // In double, so 5 of 40 is exactly 12.5 and rounds to even rather than drifting up.
    double percent = static_cast<double>(content) / static_cast<double>(capacity) * 100.0;
    percent = std::clamp(percent, 0.0, 100.0);
    return static_cast<int>(std::nearbyint(percent));
}

int fullTankPrice(int percent) {
    return (100 - std::clamp(percent, 0, 100)) * 23;
}

} // namespace kerbside
