#include "platform/device/window_fit.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

ScreenArea fitWindowSize(int width, int height, const ScreenArea& area, int frame) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    int roomW = std::max(area.width, 1), roomH = std::max(area.height - frame, 1);
    // One factor for both sides keeps the shape, and the 1.0 stops any enlarging: 2000x1000 in an
    // area of 1000x1032 with a frame of 32 gives 0.5, so 1000x500.
    double scale = std::min({1.0, double(roomW) / width, double(roomH) / height});
    ScreenArea out = area;
    out.width = std::max(1, int(std::floor(width * scale)));
    out.height = std::max(1, int(std::floor(height * scale)));
    // A floor for tiny numbers asked for, as long as the screen has the room.
    if (out.width < 320 && roomW >= 320) out.width = 320;
    if (out.height < 240 && roomH >= 240) out.height = 240;
    return out;
}

ScreenArea placeWindow(const ScreenArea& wanted, std::span<const ScreenArea> screens,
                       const ScreenArea& home, int frame) {
    for (const ScreenArea& s : screens)
        if (wanted.x >= s.x && wanted.y >= s.y && wanted.x + wanted.width <= s.x + s.width &&
            wanted.y + wanted.height <= s.y + s.height)
            return wanted;
    ScreenArea out = wanted;
    out.x = home.x + (home.width - wanted.width) / 2;
    // The window manager puts the title bar above the place asked for.
    int room = home.height - frame;
    out.y = home.y + frame + std::max(0, room - wanted.height) / 2;
    return out;
}

} // namespace kerbside
