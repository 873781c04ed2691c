// The key hint: shown until each of its keys has driven once (remembered across drives),
// and not while the on-screen controls are drawn.
#include "driving/KeyHintBar.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/touch_driving_controls.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

// Builds a bare scene in which the KeyHintBar sits on the panel and the bar it switches is a
// child, so hiding the bar leaves the component's own object active. The constructor runs one
// frame, so a test's first check already sees an updated bar.
struct Hint {
    TestWorld t;
    Object* bar = nullptr;
    explicit Hint(bool touch = false) {
        Scene& s = t.emptyScene();
        Object& canvas = s.createObject("Canvas");
        canvas.add<Canvas>();
        canvas.add<RectTransform>();
        Object& panel = s.createObject("ControllerPanel", &canvas);
        panel.add<RectTransform>();
        bar = &s.createObject("KeyHint", &panel);
        bar->add<RectTransform>();
        panel.add<KeyHintBar>().bar = bar;
        // Both the controls object and the touch-only input are in place before that first frame.
        if (touch) {
            s.createObject("TouchControls", &panel).add<TouchDrivingControls>();
            t.platform.input.setTouchScreenOnly(true);
        }
        t.frames(1);
    }
    // Replaces the whole input, so keys from the previous call are released: after throttle 1 then
    // brake 1, only the brake is held.
    void drive(DrivingInput d) {
        t.platform.input.driving() = d;
        t.frames(1);
    }
};

TEST(KeyHintBar, GoesOnceEveryKeyHasDriven) {
    Hint h;
    EXPECT_TRUE(h.bar->activeSelf());
    h.drive({.throttle = 1.0f});
    h.drive({.brake = 1.0f});
    // Steering counts as two keys by sign, so -1 here leaves +1 still to be driven.
    h.drive({.steer = -1.0f});
    h.drive({.handbrake = 1.0f});
    EXPECT_TRUE(h.bar->activeSelf()); // steering right not yet
    h.drive({.steer = 1.0f});
    EXPECT_FALSE(h.bar->activeSelf());
    // Kept for the next drives.
    EXPECT_EQ(h.t.store->getInt(keyHintsLearntKey), KeyHintBar::allLearnt);
}

TEST(KeyHintBar, StaysAwayWhileTheOnScreenControlsAreDrawn) {
    Hint h(true);
    h.t.frames(1);
    EXPECT_FALSE(h.bar->activeSelf());
    // The controls object stays in the scene and only the input mode changes; no key has been
    // driven, so the hint is still due.
    h.t.platform.input.setTouchScreenOnly(false);
    h.t.frames(2);
    EXPECT_TRUE(h.bar->activeSelf());
}

} // namespace
} // namespace kerbside::test
