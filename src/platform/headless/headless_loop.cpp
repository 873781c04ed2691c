/*
 * Advances a world by equal steps until a count or a quit, and turns seconds into such counts.
 */
#include "platform/headless/headless_loop.h"

#include "platform/world/world.h"

#include <cmath>
#include <limits>

namespace kerbside {

int runFrames(World& world, float step, int count) {
    int run = 0;
    while (run < count && !world.quitRequested()) {
        world.frame(step);
        ++run;
    }
    return run;
}

int framesFor(double seconds, float step) {
    // The negated tests also turn a NaN into 0.
    if (!(seconds > 0.0) || !(step > 0.0f)) return 0;
    double n = std::round(seconds / step);
    if (n >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    return static_cast<int>(n);
}

} // namespace kerbside
