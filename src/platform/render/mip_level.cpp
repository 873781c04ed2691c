/*
 * Averages blocks of source pixels into a picture of half the size, channel by channel. Full 2x2
 * blocks take a quick path; blocks at an odd edge or in a one-pixel-wide picture go through a
 * general sum.
 */
#include "platform/render/mip_level.h"

#include <algorithm>
#include <cstddef>

namespace kerbside {

void halveRgba(const std::uint8_t* pixels, int width, int height, std::vector<std::uint8_t>& out,
               int& outWidth, int& outHeight) {
    outWidth = std::max(1, width / 2);
    outHeight = std::max(1, height / 2);
    // out is resized before the source is read, so pixels must not point into it.
    out.resize(static_cast<std::size_t>(outWidth) * outHeight * 4);
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < outHeight; ++y) {
        // The source rows this row covers: two, three for the last row of an odd height.
        int y0 = std::min(2 * y, height - 1);
        int y1 = y == outHeight - 1 ? height - 1 : 2 * y + 1;
        std::uint8_t* to = out.data() + static_cast<std::size_t>(y) * outWidth * 4;
        for (int x = 0; x < outWidth; ++x, to += 4) {
            int x0 = std::min(2 * x, width - 1);
            // For width 5 the two output columns cover source columns 0..1 and 2..4; for width 1,
            // x0 and x1 are both 0.
            int x1 = x == outWidth - 1 ? width - 1 : 2 * x + 1;
            if (y1 == y0 + 1 && x1 == x0 + 1) {
                const std::uint8_t* a = pixels + y0 * stride + x0 * 4;
                const std::uint8_t* b = a + stride;
                for (int c = 0; c < 4; ++c)
                    to[c] = static_cast<std::uint8_t>((a[c] + a[c + 4] + b[c] + b[c + 4] + 2) >> 2);
                continue;
            }
            unsigned sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy <= y1; ++sy)
                for (int sx = x0; sx <= x1; ++sx)
                    for (int c = 0; c < 4; ++c)
                        sum[c] += pixels[sy * stride + sx * 4 + c];
            // Half the count rounds to nearest: a sum of 14 over 9 pixels gives (14 + 4) / 9 = 2.
            unsigned count = static_cast<unsigned>((y1 - y0 + 1) * (x1 - x0 + 1));
            for (int c = 0; c < 4; ++c)
                to[c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
        }
    }
}

} // namespace kerbside
