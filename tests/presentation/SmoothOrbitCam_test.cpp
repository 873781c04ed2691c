// The garage orbit camera: wrapping and limits, input choice, blocking by the interface,
// zoom and pinch, the focus animation and the guards against missing or crossed data.
#include "presentation/MenuCamera.h"
#include "presentation/SmoothOrbitCam.h"

#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kerbside {
namespace {

using InputType = SmoothOrbitCam::InputType;

// A rig with its camera child around a target at the origin, in customise focus with the
// automatic turn and ground hovering off, so one step shows one rule.
struct Rig {
    test::TestWorld w;
    Object* target = nullptr;
    Object* rig = nullptr;
    SmoothOrbitCam* cam = nullptr;
    float dt = 0.0f;

    explicit Rig(InputType input = InputType::MOUSE, bool withCamera = true) {
        Scene& s = w.emptyScene();
        target = &s.createObject("Car");
        rig = &s.createObject("Rig");
        // Kept inactive while the fields are filled in, so that the component starts with the
        // finished setup. The order of activating, running the starts and then choosing the focus
        // has to stay.
        rig->setActive(false);
        // Leaving the lens out is how a test gets a rig without a camera.
        if (withCamera) s.createObject("Lens", rig).add<Camera>();
        cam = &rig->add<SmoothOrbitCam>();
        cam->target = target;
        cam->InputSelection = input;
        cam->orbitKey = "mouse0";
        cam->panKey = "mouse1";
        cam->enablePanning = true;
        cam->EnableOrbiting = true;
        cam->enableAutomaticOrbiting = false;
        cam->EnableGroundHovering = false;
        rig->setActive(true);
        s.runPendingStarts();
        cam->selectCustomizeFocus();
        // The fixed step, which the expected values of the drag and pinch tests are computed from.
        dt = w.time().fixedDeltaTime;
    }
    Input& input() { return w.platform.input; }
    void touches(std::vector<Touch> t) { input().setTouches(std::move(t)); }
};

// The duration matters to drags, since the turning speed is divided by it.
Touch finger(glm::vec2 at, glm::vec2 delta, float duration = 0.0f) {
    Touch t;
    t.position = at;
    t.delta = delta;
    t.duration = duration;
    t.phase = TouchPhase::Moved;
    return t;
}

TEST(SmoothOrbitCam, YawWrapsToTheOtherEndRatherThanByTheRemainder) {
    struct Case {
        float yaw, velocity, expected;
    };
    // 359.5 + 1 goes to 0 and not 0.5, and 0.2 - 1 goes to 360 and not 359.2: the overshoot is
    // dropped. The third case stays in range and adds up plainly to 15.
    for (Case c : {Case{359.5f, 1.0f, 0.0f}, Case{0.2f, -1.0f, 360.0f}, Case{10, 5, 15}}) {
        Rig r;
        r.cam->rotationYAxis = c.yaw;
        r.cam->velocityX = c.velocity;
        r.cam->Mobil_Update();
        EXPECT_FLOAT_EQ(r.cam->rotationYAxis, c.expected) << c.yaw << " + " << c.velocity;
    }
}

TEST(SmoothOrbitCam, PitchIsUnboundedWithBothLimitsZeroAndKeptWithinThemOtherwise) {
    struct Case {
        float lo, hi, pitch, velocityY, expected;
    };
    // The velocity is subtracted, so 70 with -30 gives 100 when both limits are zero, but stops at
    // 80 with limits of -4 and 80. In the same way 0 with 30 gives -30 or -4, and 20 with 5 gives
    // 15 inside the range.
    const Case cases[] = {{0, 0, 70, -30, 100},
                          {0, 0, 0, 30, -30},
                          {-4, 80, 70, -30, 80},
                          {-4, 80, 0, 30, -4},
                          {-4, 80, 20, 5, 15},
                          // Crossed limits: the lower one wins.
                          {50, 10, 20, 0, 50}};
    for (const Case& c : cases) {
        Rig r;
        r.cam->yMinLimit = c.lo;
        r.cam->yMaxLimit = c.hi;
        r.cam->rotationXAxis = c.pitch;
        r.cam->velocityY = c.velocityY;
        r.cam->Mobil_Update();
        EXPECT_FLOAT_EQ(r.cam->rotationXAxis, c.expected) << c.lo << ".." << c.hi;
    }
}

TEST(SmoothOrbitCam, TheWheelZoomsThroughABlockingInterfaceButDragsAndPinchesDoNot) {
    Rig r;
    r.cam->UiBlocksInteraction = true;
    // A full-screen panel under the pointer.
    Object& canvas = r.w.scene().createObject("Canvas");
    canvas.add<Canvas>();
    Object& panel = r.w.scene().createObject("Panel", &canvas);
    auto& rect = panel.add<RectTransform>();
    rect.anchorMin = glm::vec2(0.0f);
    rect.anchorMax = glm::vec2(1.0f);
    rect.size = glm::vec2(0.0f);
    panel.add<Image>();
    r.cam->eventSystem = true;
    r.input().setPointer(glm::vec2(640, 360));
    r.w.frames(3); // the blocking flag is measured after each step
    ASSERT_TRUE(r.cam->uiBlocking);

    r.input().setKey("mouse0", true);
    r.input().holdAxis("Mouse X", 3.0f);
    r.input().holdAxis("Mouse ScrollWheel", 0.1f);
    // Read after the warm-up frames, so only the single update below can account for the
    // difference.
    const float before = r.cam->distance;
    r.cam->Mobil_Update();
    EXPECT_FLOAT_EQ(r.cam->velocityX, 0.0f);
    // A wheel movement of 0.1 brings the camera 0.5 closer although the panel blocks the drag made
    // in the same step.
    EXPECT_FLOAT_EQ(r.cam->distance, before - 0.5f);

    r.cam->InputSelection = InputType::TOUCH;
    // The input type has changed after the start, so the choice is evaluated again by hand before
    // the touches arrive.
    r.cam->CheckInput();
    // Two fingers moving apart by 5 each, a pinch that would zoom if the panel did not block it.
    r.touches({finger({600, 300}, {-5, 0}, 0.1f), finger({700, 300}, {5, 0}, 0.1f)});
    const float zoomed = r.cam->distance;
    r.cam->Mobil_Update();
    EXPECT_FLOAT_EQ(r.cam->distance, zoomed);
    // One finger moving 40 sideways, which must neither turn nor pan.
    r.touches({finger({600, 300}, {40, 0}, 0.1f)});
    r.cam->Mobil_Update();
    EXPECT_FLOAT_EQ(r.cam->velocityX, 0.0f);
    EXPECT_FLOAT_EQ(r.cam->velocityPanX, 0.0f);
}

TEST(SmoothOrbitCam, MouseIgnoresTouchesAndAutomaticActsExactlyAsTouch) {
    // Each input type gets its own rig, so no velocity or heading is left over from the drag
    // before.
    auto dragOnce = [](InputType input) {
        Rig r(input);
        r.touches({finger({600, 300}, {40, -10}, 0.05f)});
        r.cam->Mobil_Update();
        return std::pair(r.cam->rotationYAxis, r.cam->rotationXAxis);
    };
    auto automatic = dragOnce(InputType::AUTOMATIC);
    auto touch = dragOnce(InputType::TOUCH);
    auto mouse = dragOnce(InputType::MOUSE);
    // Exact equality of yaw and pitch, since both types should go through the same arithmetic.
    EXPECT_EQ(automatic, touch);
    EXPECT_NE(touch.first, mouse.first);
    EXPECT_FLOAT_EQ(mouse.first, 0.0f); // unmoved from its starting heading
    EXPECT_FLOAT_EQ(mouse.second, 0.0f);
    // The drag's gain: xSpeed x delta x dt / (touch time + 0.001) x 0.01.
    Rig r(InputType::TOUCH);
    // With a touch time of 0.05 the divisor is 0.051, so the turn comes to about 78 times dt. The
    // small constant keeps a touch of zero duration from dividing by zero.
    EXPECT_NEAR(touch.first, 10 * 40 * r.dt / 0.051f * 0.01f, 1e-4);
}

TEST(SmoothOrbitCam, APinchOfOnePixelSendsTheZoomGoalToAnEndOfTheRange) {
    struct Case {
        float spread; // change in finger distance
        float goal;
    };
    for (Case c : {Case{1.0f, 3.0f}, Case{-1.0f, 15.0f}}) {
        Rig r(InputType::TOUCH);
        // Otherwise the two fingers could pan as well, and the test would not isolate the zoom.
        r.cam->enablePanning = false;
        const float d = r.cam->distance; // 5
        // The fingers were 100 apart before their deltas, so the spread changes that distance by
        // exactly one pixel either way.
        r.touches({finger({600, 300}, {0, 0}), finger({700 + c.spread, 300}, {c.spread, 0})});
        r.cam->Mobil_Update();
        float rate = r.cam->zoomSpeed * r.dt * r.cam->smoothTime * 0.1f;
        // The goal jumps to an end of the range, but the distance covers only a fraction of the
        // way in one step. From 5, spreading gives 5 - 2 × rate and closing gives 5 + 10 × rate.
        EXPECT_NEAR(r.cam->distance, d + (c.goal - d) * rate, 1e-5) << c.spread;
    }
}

TEST(SmoothOrbitCam, WithoutATargetOnlyTheFocusAnimationRuns) {
    // A destroyed target has to behave just like one that was never set.
    for (bool destroyed : {false, true}) {
        Rig r;
        if (destroyed)
            r.w.scene().destroy(*r.target);
        else
            r.cam->target = nullptr;
        r.cam->selectmenuFocus();
        // A velocity left waiting: it must still be 3 after the update, neither applied nor
        // damped, because the orbit part is skipped.
        r.cam->velocityX = 3.0f;
        const glm::vec3 placed = r.rig->transform().position();
        const float fov = r.cam->garageCamera->fieldOfView;
        r.cam->Mobil_Update();
        // One update only starts the animation, so these checks ask for the direction of each
        // value and not for its goal.
        EXPECT_LT(r.cam->xOffset, 0.0f);
        EXPECT_GT(r.cam->distance, 5.0f);      // toward 6.45
        EXPECT_GT(r.cam->rotationYAxis, 0.0f); // toward 209.453
        EXPECT_LT(r.cam->garageCamera->fieldOfView, fov);
        EXPECT_FLOAT_EQ(r.cam->velocityX, 3.0f);
        EXPECT_EQ(r.rig->transform().position(), placed);
    }
}

TEST(SmoothOrbitCam, MenuFocusSettlesOnTheShowroomPoseAndCustomiseLetsGo) {
    Rig r;
    r.cam->selectmenuFocus();
    // The values ease towards their goals, so they need time to come within the tolerances.
    r.w.seconds(10);
    EXPECT_NEAR(r.cam->rotationYAxis, 209.453f, 1e-3);
    EXPECT_NEAR(r.cam->rotationXAxis, 1.073f, 1e-3);
    EXPECT_NEAR(r.cam->xOffset, -1.7f, 1e-3);
    EXPECT_NEAR(r.cam->distance, 6.45f, 1e-3);
    EXPECT_NEAR(r.cam->garageCamera->fieldOfView, 45.0f, 1e-2);
    EXPECT_NEAR(r.rig->transform().yaw(), 209.453f, 1e-2);
    r.cam->selectCustomizeFocus();
    r.w.seconds(10);
    // Leaving the menu focus is judged by the sideways offset and the field of view, which go back
    // to 0 and 60.
    EXPECT_NEAR(r.cam->xOffset, 0.0f, 1e-3);
    EXPECT_NEAR(r.cam->garageCamera->fieldOfView, 60.0f, 1e-2);
}

TEST(SmoothOrbitCam, ANeverComputedRotationPlacesTheCameraUnturned) {
    Rig r;
    // With orbiting on, the rotation would be computed anew and the zero quaternion would not
    // reach the placement.
    r.cam->EnableOrbiting = false;
    r.cam->rotation = glm::quat(0, 0, 0, 0);
    // Making both distances equal removes the easing, so the camera must land exactly 5 behind the
    // target.
    r.cam->lerpDistance = r.cam->distance = 5.0f;
    r.cam->Mobil_Update();
    // The stored field stays as it was; the unturned rotation is used only for placing the rig.
    // Normalising a zero quaternion would divide by zero and spread NaN through the transform.
    EXPECT_EQ(r.cam->rotation, glm::quat(0, 0, 0, 0));
    const glm::vec3 at = r.rig->transform().position();
    EXPECT_NEAR(at.z, -5.0f, 1e-5);
    EXPECT_FALSE(std::isnan(r.rig->transform().rotation().w));
    EXPECT_FLOAT_EQ(r.rig->transform().rotation().w, 1.0f);
}

TEST(SmoothOrbitCam, CrossedZoomAndPanLimitsLetTheLowerBoundWinAndAreLogged) {
    // Created before the rig so that messages from the start are captured too.
    test::LogCapture log;
    Rig r;
    r.cam->distanceMin = 10.0f;
    r.cam->distanceMax = 4.0f;
    r.cam->LimitPan = true;
    // x is the lower bound and y the upper, so these values are crossed. The lens has to end at x
    // = 1 here and at y = 0.5 for the pair below.
    r.cam->PanLimitsLeftRight = glm::vec2(1.0f, -1.0f);
    r.cam->PanLimitsUpDown = glm::vec2(0.5f, -0.5f);
    r.cam->onStart(); // check the scene's values again
    EXPECT_TRUE(log.contains("distanceMin and distanceMax are reversed"));
    EXPECT_TRUE(log.contains("PanLimitsLeftRight are reversed"));
    r.cam->selectCustomizeFocus();
    r.input().holdAxis("Mouse ScrollWheel", 0.1f);
    r.cam->Mobil_Update();
    // The wheel asks for 5 - 0.5 = 4.5, which lies above the maximum of 4 and below the minimum of
    // 10. The minimum has the last word.
    EXPECT_FLOAT_EQ(r.cam->distance, 10.0f);
    Object* lens = r.cam->targetPanCam.get();
    ASSERT_NE(lens, nullptr);
    EXPECT_FLOAT_EQ(lens->transform().localPosition().x, 1.0f);
    EXPECT_FLOAT_EQ(lens->transform().localPosition().y, 0.5f);
}

TEST(SmoothOrbitCam, MousePansWithItsKeyAndPanningMovesTheLens) {
    Rig r;
    r.input().setKey("mouse1", true);
    r.input().holdAxis("Mouse X", 2.0f);
    r.cam->Mobil_Update();
    EXPECT_FLOAT_EQ(r.cam->velocityPanX, 0.4f);
    // The lens moves against the drag: the pointer goes right and the lens goes left.
    EXPECT_LT(r.cam->targetPanCam->transform().localPosition().x, 0.0f); // x distance / -10
}

TEST(SmoothOrbitCam, BadStartDataIsLoggedAndTheCameraStillRuns) {
    test::LogCapture log;
    Rig noLens(InputType::MOUSE, false);
    EXPECT_TRUE(log.contains("no camera on it or its children"));
    noLens.cam->velocityX = 2.0f;
    noLens.cam->Mobil_Update();
    // The orbit does not need a lens: the heading still moves from 0 by the velocity of 2.
    EXPECT_FLOAT_EQ(noLens.cam->rotationYAxis, 2.0f);

    // A value outside the enum, as bad scene data could hold. It is replaced by AUTOMATIC, which
    // then works through touch.
    Rig r(static_cast<InputType>(7));
    EXPECT_TRUE(log.contains("InputSelection 7 is not 0, 1 or 2"));
    EXPECT_EQ(r.cam->InputSelection, InputType::AUTOMATIC);
    EXPECT_TRUE(r.cam->useTouch);
}

TEST(MenuCamera, SwitchesItselfOffInAnySceneWhoseNameHoldsGarage) {
    struct Case {
        const char* scene;
        bool active;
    };
    // The name is searched for the word anywhere in it, with case respected: "MyGarage2" matches
    // and "garage" does not.
    for (Case c : {Case{"Garage", false}, Case{"MyGarage2", false}, Case{"garage", true},
                   Case{"OpenWorldMap", true}}) {
        test::TestWorld w;
        Object& o = w.emptyScene(c.scene).createObject("MenuCam");
        o.add<MenuCamera>();
        w.scene().runPendingStarts();
        // The whole object is switched off, not only the component, so anything else on it stops
        // as well.
        EXPECT_EQ(o.activeInHierarchy(), c.active) << c.scene;
    }
}

} // namespace
} // namespace kerbside
