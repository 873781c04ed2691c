// The display choices: the screen measured once on the first start, fractions of it after,
// the frame rate from its table, and stored sizes that are no screen left alone.
#include "settings/SliderResolution.h"

#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

// The screen size is set in the constructor and the component is added in start(), so a test can
// still fill the store or change the device before the component reads them.
struct Display {
    TestWorld t;
    SliderResolution* sliders = nullptr;
    Device& device() { return *t.platform.device; }

    explicit Display(Resolution screen = {1080, 2340}) { device().setScreen(screen); }
    // The empty scene is already live, so the component starts as it is added, and the one frame
    // lets its start-up finish before the test looks.
    void start() {
        sliders = &t.emptyScene().createObject("Settings").add<SliderResolution>();
        t.frames(1);
    }
    Resolution rendering() { return device().rendering(); }
};

TEST(SliderResolution, FirstStartMeasuresTheScreenAndRendersAtThreeQuarters) {
    Display d;
    // 45 is no rate in the table, so finding it again below proves that the stored 60 was not
    // pushed to the device.
    d.device().setTargetFrameRate(45); // the platform's own rate
    d.start();
    Store& s = *d.t.store;
    EXPECT_EQ(s.getInt("witdh"), 1080);
    EXPECT_EQ(s.getInt("height"), 2340);
    EXPECT_EQ(s.getInt("index"), 2);
    EXPECT_EQ(s.getInt("fps"), 2);
    EXPECT_EQ(s.getInt("CurrentResgame"), 1);
    // Index 2 is three quarters: 1080 * 0.75 = 810 and 2340 * 0.75 = 1755.
    EXPECT_EQ(d.rendering().width, 810);
    EXPECT_EQ(d.rendering().height, 1755);
    EXPECT_EQ(d.device().targetFrameRate(), 45); // 60 is stored, not applied
}

TEST(SliderResolution, LaterStartsReapplyAndNeverMeasureAgain) {
    Display d;
    d.start();
    d.sliders->SetTargetFps(3);
    // The next start is on another display: the first one's size still counts.
    TestWorld& t = d.t;
    // Measured again, this screen would give 1500x750, so 810x1755 below can come from the stored
    // size alone.
    d.device().setScreen({2000, 1000});
    d.device().setTargetFrameRate(60);
    // Overwrites what the first start left on the device, so the 810x1755 checked below has to be
    // set by the second component.
    d.device().setRendering({1, 1}, false);
    // The world, store and device carry over while the scene is replaced. d.sliders still refers
    // to the first scene's component, so the test stops using it here.
    t.emptyScene().createObject("Settings").add<SliderResolution>();
    t.frames(1);
    EXPECT_EQ(t.store->getInt("witdh"), 1080);
    EXPECT_EQ(d.rendering().width, 810);
    EXPECT_EQ(d.rendering().height, 1755);
    EXPECT_EQ(d.device().targetFrameRate(), 120);
}

TEST(SliderResolution, ChoicesAreFractionsOfTheMeasuredScreen) {
    struct Case {
        int index;
        int width, height; // the rendering after the choice
    };
    // The order matters. Index 1 is half and 3 the full screen, then 2 leaves 810x1755 in force,
    // which the indexes 0, 4 and -1 must leave untouched.
    const Case cases[] = {{1, 540, 1170}, {3, 1080, 2340}, {2, 810, 1755},
                          {0, 810, 1755}, {4, 810, 1755},  {-1, 810, 1755}};
    Display d;
    d.start();
    for (const Case& c : cases) {
        d.sliders->SetResolution(c.index);
        EXPECT_EQ(d.t.store->getInt("index"), c.index); // stored even when not applied
        EXPECT_EQ(d.rendering().width, c.width) << c.index;
        EXPECT_EQ(d.rendering().height, c.height) << c.index;
    }
    d.sliders->SetResolution(333, 777); // exactly, storing nothing
    EXPECT_EQ(d.rendering().width, 333);
    EXPECT_EQ(d.rendering().height, 777);
    EXPECT_EQ(d.t.store->getInt("index"), -1);
}

TEST(SliderResolution, FrameRateTable) {
    Display d;
    d.start();
    // Indexed by i - 1. The last 120 is left over from choice 3, so the loop has to run upwards.
    const int expected[] = {30, 60, 120, 120}; // 4 stores and changes nothing
    for (int i = 1; i <= 4; ++i) {
        d.sliders->SetTargetFps(i);
        EXPECT_EQ(d.t.store->getInt("fps"), i);
        EXPECT_EQ(d.device().targetFrameRate(), expected[i - 1]) << i;
    }
}

TEST(SliderResolution, AStoredSizeThatIsNoScreenAppliesNothing) {
    struct Case {
        int width, height, index;
    };
    // A zero, a negative and an oversized side, then a 1x1 screen whose half (0.5) and three
    // quarters (0.75) are both less than one pixel.
    const Case cases[] = {{0, 2340, 2}, {1080, -5, 3}, {100000, 2340, 3}, {1, 1, 1}, {1, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // A new world for each case, so the rendering flag and the counted log lines start from
        // nothing.
        Display d;
        Store& s = *d.t.store;
        // Marks the first start as done, as the first test shows it stored. Without it the screen
        // would be measured and the bad sizes overwritten.
        s.setInt("CurrentResgame", 1);
        s.setInt("witdh", c.width);
        s.setInt("height", c.height);
        s.setInt("index", c.index);
        d.start();
        EXPECT_FALSE(d.device().renderingChosen()); // never a 0-sized image
        EXPECT_EQ(s.getInt("witdh"), c.width);      // and the stored values stay
        EXPECT_EQ(s.getInt("height"), c.height);
        int lines = 0;
        for (auto& line : d.t.log.lines)
            lines += line.find("resolution is left as it is") != std::string::npos;
        EXPECT_EQ(lines, 1);
    }
}

TEST(SliderResolution, MarksShowTheChoiceInForce) {
    TestWorld t;
    Scene& s = t.emptyScene();
    // Holds back the component's start until endBuild, so the marks pushed below are in place when
    // it first shows the choice.
    s.beginBuild();
    Object& root = s.createObject("Settings");
    auto& sliders = root.add<SliderResolution>();
    for (int i = 0; i < 3; ++i) {
        sliders.resolutionMarks.push_back(&s.createObject("Res" + std::to_string(i), &root));
        sliders.fpsMarks.push_back(&s.createObject("Fps" + std::to_string(i), &root));
    }
    s.endBuild(&root);
    t.frames(1);
    // One character for each mark, in list order: "010" means the second mark alone is on, which
    // is choice 2.
    auto shown = [](const std::vector<Ref<Object>>& marks) {
        std::string out;
        for (auto& m : marks)
            out += m->activeSelf() ? '1' : '0';
        return out;
    };
    EXPECT_EQ(shown(sliders.resolutionMarks), "010");
    EXPECT_EQ(shown(sliders.fpsMarks), "010");
    sliders.SetResolution(3);
    sliders.SetTargetFps(1);
    EXPECT_EQ(shown(sliders.resolutionMarks), "001");
    EXPECT_EQ(shown(sliders.fpsMarks), "100");
    // 7 has no mark, so the old one goes out and none replaces it.
    sliders.SetTargetFps(7);
    EXPECT_EQ(shown(sliders.fpsMarks), "000");
}

} // namespace
} // namespace kerbside::test
