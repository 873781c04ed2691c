// The on-screen driving controls: each layout turns touches (or the tilt) into the driving
// input, and leaves the input to the keyboard once let go.
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/touch_driving_controls.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kerbside::test {
namespace {

struct Controls {
    TestWorld t;
    TouchDrivingControls* controls = nullptr;
    Input& input() { return t.platform.input; }

    explicit Controls(int layout, bool touchScreenOnly = true) {
        Scene& s = t.emptyScene();
        Object& canvas = s.createObject("Canvas");
        canvas.add<Canvas>();
        canvas.add<RectTransform>();
        Object& o = s.createObject("TouchControls", &canvas);
        auto& rt = o.add<RectTransform>();
        rt.anchorMin = glm::vec2(0.0f);
        rt.anchorMax = glm::vec2(1.0f);
        rt.size = glm::vec2(0.0f);
        controls = &o.add<TouchDrivingControls>();
        controls->layout = layout;
        input().setTouchScreenOnly(touchScreenOnly);
        t.frames(1);
    }
    glm::vec2 centre(const std::string& path) {
        Object* o = t.scene().findByPath("Canvas/TouchControls/Pad/" + path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->get<RectTransform>()->screenRect(input().screenSize()).center()
                 : glm::vec2(0.0f);
    }
    void touch(glm::vec2 at, TouchPhase phase, int id = 1) {
        Touch tc;
        tc.id = id;
        tc.position = at;
        tc.phase = phase;
        input().setTouches({tc});
        t.frames(1);
    }
    void letGo() {
        input().setTouches({});
        t.frames(1);
    }
};

TEST(TouchDrivingControls, ButtonsDriveAndLetTheKeyboardBackIn) {
    Controls c(0);
    c.touch(c.centre("Throttle"), TouchPhase::Began);
    EXPECT_EQ(c.input().driving().throttle, 1.0f);
    c.touch(c.centre("Right"), TouchPhase::Began);
    // Full right, marked as a button's, so the car eases the wheel out itself.
    EXPECT_EQ(c.input().driving().steer, 1.0f);
    EXPECT_TRUE(c.input().driving().steerDigital);
    c.touch(c.centre("Right"), TouchPhase::Stationary);
    EXPECT_EQ(c.input().driving().throttle, 0.0f);

    c.letGo(); // written once more, as let go
    EXPECT_EQ(c.input().driving().steer, 0.0f);
    c.input().driving().steer = -1.0f; // the keyboard now
    c.t.frames(1);
    EXPECT_EQ(c.input().driving().steer, -1.0f);
}

TEST(TouchDrivingControls, TiltSteersByTheAcceleration) {
    Controls c(1);
    c.controls->tiltForFullLock = 0.5f;
    for (auto [x, steer] : {std::pair{0.25f, 0.5f}, {-0.9f, -1.0f}, {0.0f, 0.0f}}) {
        c.input().setAcceleration(glm::vec3(x, 0.0f, -1.0f));
        c.t.frames(1);
        EXPECT_FLOAT_EQ(c.input().driving().steer, steer) << x;
    }
    EXPECT_EQ(c.t.scene().findByPath("Canvas/TouchControls/Pad/Left"), nullptr);
}

// On a desktop the controls wait for a finger, go again once keys have driven ten seconds
// without one, and the player's setting overrides both ways. Undrawn, the tilt (the mouse's
// place on a desktop) steers nothing.
TEST(TouchDrivingControls, DrawnWhereATouchScreenIsInUse) {
    Controls c(1, false);
    Object* pad = c.t.scene().findByPath("Canvas/TouchControls/Pad");
    ASSERT_NE(pad, nullptr);
    c.input().setAcceleration(glm::vec3(0.5f, 0.0f, -1.0f));
    c.t.frames(1);
    EXPECT_FALSE(c.controls->drawn());
    EXPECT_FALSE(pad->activeSelf());
    EXPECT_EQ(c.input().driving().steer, 0.0f);

    c.input().noteFingerTouch();
    c.t.frames(1);
    EXPECT_TRUE(pad->activeSelf());
    EXPECT_EQ(c.input().driving().steer, 1.0f);
    c.t.frames(11 * 60); // no keys: a resting thumb keeps them
    EXPECT_TRUE(c.controls->drawn());
    c.input().noteKeysOrPad();
    c.t.frames(1);
    EXPECT_FALSE(c.controls->drawn());
    EXPECT_EQ(c.input().driving().steer, 0.0f); // let go when hidden

    c.t.store->setInt("OnScreenControls", 1); // Always
    c.t.frames(1);
    EXPECT_TRUE(c.controls->drawn());
    c.t.store->setInt("OnScreenControls", 2); // Never, even on a touch screen
    c.input().setTouchScreenOnly(true);
    c.t.frames(1);
    EXPECT_FALSE(c.controls->drawn());
    c.t.store->setInt("OnScreenControls", 0);
    c.t.frames(1);
    EXPECT_TRUE(c.controls->drawn());
}

TEST(TouchDrivingControls, WheelTurnsWithTheDragAndCentresWhenLetGo) {
    Controls c(2);
    c.controls->wheelLock = 180.0f;
    glm::vec2 mid = c.centre("Wheel");
    // A quarter turn clockwise: from the top of the wheel round to its right side.
    for (int step = 0; step <= 9; ++step) {
        float a = glm::radians(90.0f - step * 10.0f);
        c.touch(mid + glm::vec2(std::cos(a), std::sin(a)) * 60.0f,
                step == 0 ? TouchPhase::Began : TouchPhase::Moved);
    }
    EXPECT_NEAR(c.input().driving().steer, 0.5f, 0.01f);
    for (int i = 0; i < 60; ++i)
        c.letGo();
    EXPECT_EQ(c.input().driving().steer, 0.0f);
}

TEST(TouchDrivingControls, JoystickSteersAndWorksThePedals) {
    Controls c(3);
    glm::vec2 mid = c.centre("Stick");
    float radius = 180.0f * c.t.scene().findFirst<Canvas>()->scaleFor(c.input().screenSize());
    c.touch(mid, TouchPhase::Began);
    c.touch(mid + glm::vec2(radius * 0.6f, radius * 0.8f), TouchPhase::Moved);
    EXPECT_NEAR(c.input().driving().steer, 0.6f, 0.02f);
    EXPECT_NEAR(c.input().driving().throttle, 0.8f, 0.02f);
    c.touch(mid + glm::vec2(0.0f, -radius * 3.0f), TouchPhase::Moved); // past the rim
    EXPECT_NEAR(c.input().driving().brake, 1.0f, 0.02f);
    EXPECT_EQ(c.input().driving().throttle, 0.0f);
    EXPECT_FALSE(c.t.scene().findByPath("Canvas/TouchControls/Pad/Throttle")->activeInHierarchy());
}

TEST(TouchDrivingControls, UnknownLayoutFallsBackToButtons) {
    Controls c(7);
    EXPECT_EQ(c.controls->activeLayout(), TouchLayout::Buttons);
    EXPECT_TRUE(c.t.log.contains("touch layout 7"));
}

// The gradual pedal: the throttle is how far up the pedal the finger holds, 0 to 1, and it
// stays with the finger that pressed it while the drag leaves the pedal.
TEST(TouchDrivingControls, GradualPedalThrottlesByItsHeight) {
    Controls c(0);
    c.t.store->setInt("KademeliGazModu", 1);
    c.controls->object().setActive(false); // enabled again: the stored choice applies
    c.controls->object().setActive(true);
    EXPECT_FALSE(c.controls->gasButton->activeSelf());
    ASSERT_TRUE(c.controls->gradualGasButton->activeSelf());
    Rect r = c.controls->gradualGasButton->get<RectTransform>()->screenRect(c.input().screenSize());
    auto at = [&](float share) { return glm::vec2(r.center().x, r.min.y + r.size().y * share); };

    c.touch(at(0.25f), TouchPhase::Began);
    EXPECT_NEAR(c.input().driving().throttle, 0.25f, 1e-3f);
    c.touch(at(0.75f), TouchPhase::Moved);
    EXPECT_NEAR(c.input().driving().throttle, 0.75f, 1e-3f);
    c.touch(at(1.6f), TouchPhase::Moved); // dragged past the top: full
    EXPECT_EQ(c.input().driving().throttle, 1.0f);
    c.touch(at(0.5f), TouchPhase::Ended);
    EXPECT_EQ(c.input().driving().throttle, 0.0f);

    // The plain button's place is the pedal's now: a touch on it is the pedal, not full gas.
    c.touch(at(0.1f), TouchPhase::Began);
    EXPECT_NEAR(c.input().driving().throttle, 0.1f, 1e-3f);
    c.letGo();
    EXPECT_EQ(c.input().driving().throttle, 0.0f);
}

} // namespace
} // namespace kerbside::test
