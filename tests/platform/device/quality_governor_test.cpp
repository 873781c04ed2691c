// Auto quality: recorded series of frame work times fed to the governor at a 60 fps target
// (a 16.7 ms budget), and what it decides.
#include "platform/device/device.h"
#include "platform/device/quality_governor.h"

#include <gtest/gtest.h>

#include <vector>

namespace kerbside {
namespace {

using Setting = QualityGovernor::Setting;

struct FrameSeries {
    explicit FrameSeries(QualityGovernor g) : governor(g) {}
    QualityGovernor governor;
    std::vector<Setting> changes;
    double clock = 0.0;
    // `seconds` of frames each taking `ms` of work at 60 fps (or longer when over budget).
    void frames(float ms, double seconds) {
        for (double t = 0.0; t < seconds;) {
            float length = std::max(ms / 1000.0f, 1.0f / 60.0f);
            if (governor.frame(ms, length, 60)) changes.push_back(governor.setting());
            t += length;
            clock += length;
        }
    }
};

TEST(QualityGovernor, LowersScaleThenLevelAndRaisesBackWithoutFlipping) {
    struct Case {
        const char* what;
        Setting start;
        std::vector<std::pair<float, double>> series; // work ms for seconds
        std::vector<Setting> expected;
    };
    const Case cases[] = {
        {"frames inside the budget but not well inside: nothing moves",
         {1, 1.0f},
         {{14.0f, 30.0}},
         {}},
        {"a hitch of a few frames is no overrun",
         {1, 1.0f},
         {{10.0f, 5.0}, {80.0f, 0.2}, {10.0f, 3.0}},
         {}},
        {"a machine far too slow goes down step by step to Low at half, within 10 s",
         {1, 1.0f},
         {{70.0f, 10.0}},
         {{1, 0.65f}, {1, 0.5f}, {0, 0.5f}}},
        {"a little over: one scale step at a time",
         {2, 1.0f},
         {{20.0f, 6.0}},
         {{2, 0.8f}, {2, 0.65f}}},
        {"overrun, then the load goes away: the last lowering is undone after 5 s",
         {2, 1.0f},
         {{20.0f, 3.5}, {8.0f, 7.0}},
         {{2, 0.8f}, {2, 1.0f}}},
        {"well inside from the start: the level goes up", {1, 1.0f}, {{5.0f, 7.0}}, {{2, 1.0f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FrameSeries run(QualityGovernor{c.start});
        for (auto [ms, seconds] : c.series)
            run.frames(ms, seconds);
        EXPECT_EQ(run.changes, c.expected);
    }
}

// High overruns, Medium is well inside it: the governor tries High again less and less
// often and then stays at Medium, instead of flipping every few seconds.
TEST(QualityGovernor, ASettingThatKeepsOverrunningIsLeftAlone) {
    FrameSeries run(QualityGovernor{Setting{2, 1.0f}});
    for (int i = 0; i < 400 && run.clock < 300.0; ++i) {
        bool high = run.governor.setting() == Setting{2, 1.0f};
        run.frames(high ? 20.0f : 8.0f, 0.5);
    }
    int backToHigh = 0;
    for (const Setting& s : run.changes)
        backToHigh += s == Setting{2, 1.0f};
    EXPECT_LE(backToHigh, 3) << "retried at most until it is barred";
    EXPECT_EQ(run.governor.setting(), (Setting{2, 0.8f}));
}

TEST(QualityGovernor, ASceneLoadsLongFramesCountForNothing) {
    FrameSeries run(QualityGovernor{Setting{1, 1.0f}});
    run.frames(10.0f, 3.0);
    run.governor.settle();
    run.frames(250.0f, 0.75); // the load, then the new scene draws inside the budget
    run.frames(12.0f, 4.0);
    EXPECT_TRUE(run.changes.empty());
}

// The device keeps Auto apart from a fixed level: a fixed level is never moved by Auto's
// pick, and Auto's pick is kept across the choice (and scene starts, which keep the device).
TEST(QualityGovernor, TheDeviceKeepsAFixedLevelApartFromAutosPick) {
    Device d;
    EXPECT_TRUE(d.qualityIsAuto()) << "a new player starts at Auto";
    EXPECT_EQ(d.qualityLevel(), 1) << "which starts at Medium";
    d.setQualityLevel(2);
    d.setAutoQuality(0, 0.5f);
    EXPECT_EQ(d.qualityLevel(), 2);
    EXPECT_EQ(d.renderScale(), 1.0f);
    d.setQualityLevel(Device::autoQuality);
    EXPECT_EQ(d.qualityLevel(), 0);
    EXPECT_EQ(d.renderScale(), 0.5f);
    Device copy;
    copy.copyQuality(d);
    EXPECT_EQ(copy.qualityChoice(), Device::autoQuality);
    EXPECT_EQ(copy.qualityLevel(), 0);
    EXPECT_EQ(copy.renderScale(), 0.5f);
}

} // namespace
} // namespace kerbside
