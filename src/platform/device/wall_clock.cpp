#include "platform/device/wall_clock.h"

namespace kerbside {

WallTime headlessWallClockStart() {
    using namespace std::chrono;
    return sys_days{year{2024} / June / 1} + hours{12};
}

double secondsBetween(WallTime from, WallTime to) {
    // Each count on its own fits a double; their difference in integers might not.
    using Seconds = std::chrono::duration<double>;
    return Seconds(to.time_since_epoch()).count() - Seconds(from.time_since_epoch()).count();
}

} // namespace kerbside
