// Each smaller level is the mean of the pixels it covers, and odd sides keep their last row
// or column without reading past the picture.
#include "platform/render/mip_level.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kerbside::test {
namespace {

// A picture of one channel's values repeated into RGBA.
std::vector<std::uint8_t> grey(const std::vector<int>& values) {
    std::vector<std::uint8_t> rgba;
    for (int v : values)
        rgba.insert(rgba.end(), 4, static_cast<std::uint8_t>(v));
    return rgba;
}

TEST(MipLevel, HalvesEachSideAveragingWhatEachPixelCovers) {
    struct Case {
        const char* name;
        int width, height;
        std::vector<int> pixels;
        int outWidth, outHeight;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"2x2 to one", 2, 2, {0, 10, 20, 31}, 1, 1, {15}},
        {"4x2 to two", 4, 2, {0, 0, 100, 100, 0, 0, 200, 200}, 2, 1, {0, 150}},
        {"odd width folds its last column", 3, 2, {0, 0, 90, 0, 0, 90}, 1, 1, {30}},
        {"odd height folds its last row", 1, 3, {0, 0, 90}, 1, 1, {30}},
        {"a row stays a row", 4, 1, {10, 20, 30, 40}, 2, 1, {15, 35}},
        {"5x5 keeps its edges",
         5,
         5,
         {0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 0, 0, 255},
         2,
         2,
         {0, 85, 0, 85}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint8_t> out;
        int w = 0, h = 0;
        halveRgba(grey(c.pixels).data(), c.width, c.height, out, w, h);
        EXPECT_EQ(w, c.outWidth);
        EXPECT_EQ(h, c.outHeight);
        EXPECT_EQ(out, grey(c.expected));
    }
}

} // namespace
} // namespace kerbside::test
