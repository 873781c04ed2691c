// The timed offer: a request and the loaded test every `sure` seconds of game time, the
// warning panel before the ad, standing still at time scale 0, its log line when nothing
// loaded, and bad waits that still give each cycle a frame.
#include "ads/odulluWaitTime.h"

#include "ad_fixture.h"

#include <cmath>
#include <limits>

namespace kerbside::test {
namespace {

struct TimedOfferTest : ::testing::Test {
    AdWorld a;
    odulluWaitTime* offer = nullptr;
    Object* panel = nullptr;

    void start(float sure, float warning = 5.0f) {
        Scene& s = a.t.emptyScene();
        panel = &s.createObject("Warning");
        panel->setActive(false);
        Object& o = s.createObject("Ads");
        offer = &o.add<odulluWaitTime>();
        offer->sure = sure;
        offer->uyarıSüresi = warning;
        offer->uyarıPaneli = panel;
        a.t.frames(1);
    }
    int notLoadedLines() const {
        int n = 0;
        for (auto& l : a.t.log.lines)
            n += l == odulluWaitTime::notLoadedLog;
        return n;
    }
};

TEST_F(TimedOfferTest, EveryThirtySecondsRequestsThenWarnsThenShows) {
    start(30.0f);
    a.t.seconds(29.5);
    EXPECT_EQ(notLoadedLines(), 0);
    a.t.seconds(1.0); // 30 s: the first request has not filled yet
    EXPECT_EQ(notLoadedLines(), 1);
    EXPECT_FALSE(panel->activeSelf());
    a.t.seconds(30.0); // 60 s: loaded now
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(a.adUp());
    a.t.seconds(5.0);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_TRUE(a.adUp());
    a.watch(15.0);
    a.close();
    EXPECT_TRUE(a.t.log.contains(odulluWaitTime::rewardLog));
}

TEST_F(TimedOfferTest, StandsStillWhileTheGameIsPaused) {
    start(30.0f);
    a.t.time().timeScale = 0.0f;
    a.t.seconds(120.0);
    EXPECT_EQ(notLoadedLines(), 0);
    a.t.time().timeScale = 1.0f;
    a.t.seconds(30.5);
    EXPECT_EQ(notLoadedLines(), 1);
}

TEST_F(TimedOfferTest, LogsEachCycleUnderNoFill) {
    a.ads->setMode(AdMode::NoFill);
    start(30.0f);
    a.t.seconds(95.0);
    EXPECT_EQ(notLoadedLines(), 3);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(TimedOfferTest, BadWaitsTakeAFramePerCycle) {
    for (float bad : {0.0f, -4.0f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(bad);
        a.ads->setMode(AdMode::NoFill);
        int before = notLoadedLines();
        start(bad, bad);
        EXPECT_TRUE(a.t.log.contains("odulluWaitTime.sure"));
        EXPECT_TRUE(a.t.log.contains("odulluWaitTime.uyarıSüresi"));
        a.t.frames(10);
        int cycles = notLoadedLines() - before;
        EXPECT_GE(cycles, 10);
        EXPECT_LE(cycles, 12);
    }
}

} // namespace
} // namespace kerbside::test
