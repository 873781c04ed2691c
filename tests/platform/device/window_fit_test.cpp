#include "platform/device/window_fit.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

TEST(WindowFit, TheWindowNeverOutgrowsTheScreenAndKeepsItsShape) {
    struct Case {
        int w, h;
        ScreenArea area;
        int wantW, wantH;
    };
    const Case cases[] = {
        {1280, 720, {0, 0, 1920, 1050}, 1280, 720}, // room to spare: as asked
        {1280, 720, {0, 0, 1024, 740}, 1024, 576},  // a 1024x768 desktop with a panel
        {1280, 720, {0, 0, 800, 600}, 800, 450},    //
        {2000, 2000, {0, 0, 1280, 720}, 688, 688},  // height bound: 720 less the title bar
        {0, -5, {0, 0, 1280, 720}, 320, 240},       // nonsense asked for: a small window
    };
    for (const Case& c : cases) {
        ScreenArea got = fitWindowSize(c.w, c.h, c.area);
        EXPECT_EQ(got.width, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(got.height, c.wantH) << c.w << "x" << c.h;
    }
}

TEST(WindowFit, ARememberedPlaceIsKeptOnlyWhileItIsOnAScreen) {
    const ScreenArea screens[] = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    ScreenArea onSecond{2000, 100, 1000, 600};
    EXPECT_EQ(placeWindow(onSecond, screens, screens[0]).x, 2000);
    ScreenArea gone{5000, 100, 1000, 600}; // that screen was unplugged
    ScreenArea placed = placeWindow(gone, screens, screens[0]);
    EXPECT_EQ(placed.x, 460);
    EXPECT_EQ(placed.y, 256); // centred below the title bar
}

// Asked at 1280x720 on a 1280x720 screen: the window and its title bar both on the screen.
TEST(WindowFit, AWindowAsFullAsTheScreenFitsWithItsTitleBar) {
    const ScreenArea screen{0, 0, 1280, 720};
    ScreenArea size = fitWindowSize(1280, 720, screen);
    ScreenArea at = placeWindow({-1, -1, size.width, size.height}, {}, screen);
    EXPECT_GE(at.y, 32);
    EXPECT_LE(at.y + size.height, 720);
    EXPECT_GE(at.x, 0);
    EXPECT_LE(at.x + size.width, 1280);
}

} // namespace
} // namespace kerbside
