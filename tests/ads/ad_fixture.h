#pragma once
// A headless world with the offline ad SDK on the game's own settings and creatives
// (load 1 s, interstitial countdown 5 s, rewarded 15 s), a wall clock the test moves, and
// the steps a player takes: let ads load, watch one, close it.

#include "support/test_world.h"

#include "platform/ads/offline_ads.h"

#include <gtest/gtest.h>

namespace kerbside::test {

class AdWorld {
public:
    AdWorld() {
        auto sdk = std::make_unique<OfflineAds>(t.assets);
        ads = sdk.get();
        t.platform.ads = std::move(sdk);
    }

    WallTime clock() const { return t.platform.device->wallClock(); }
    // Moves the wall clock (not game time) on or back.
    void moveClock(double seconds) {
        t.platform.device->setWallClock(clock() + std::chrono::duration_cast<WallClock::duration>(
                                                      std::chrono::duration<double>(seconds)));
    }
    // Enough frames for requests made now to fill.
    void letLoad() { t.seconds(1.1); }
    // Frames while the ad is up (the wall clock moves, the game does not).
    void watch(double seconds) { t.seconds(seconds); }
    void close() {
        std::string why;
        ASSERT_TRUE(ads->tapClose(why)) << why;
        t.frames(1); // notifications arrive at the start of the next game frame
    }
    bool adUp() const { return ads->fullScreenUp(); }

    TestWorld t;
    OfflineAds* ads = nullptr;
};

} // namespace kerbside::test
