#pragma once
// Where a desktop window opens: a size that fits the usable area of the screen (never
// larger, keeping the asked-for shape), on the place it had last time when that is still on
// a screen, else centred.

#include <span>

namespace kerbside {

struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
};

// `width` x `height` shrunk, keeping its aspect, until it fits `area` (less `frame`
// pixels of window decoration above it). Never below 320x240 unless the area is smaller.
ScreenArea fitWindowSize(int width, int height, const ScreenArea& area, int frame = 32);

// The window's place: `wanted` when its top-left corner lies on one of `screens` with the
// whole window on it, else centred on `home` with `frame` pixels of title bar above it on
// the screen too.
ScreenArea placeWindow(const ScreenArea& wanted, std::span<const ScreenArea> screens,
                       const ScreenArea& home, int frame = 32);

} // namespace kerbside
