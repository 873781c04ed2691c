// The free orbit camera: it takes a camera's place and gives it back untouched, keeps its
// zoom within the limits, moves the same whatever the time scale, and stays out of walls.
#include "presentation/FreeOrbitCamera.h"

#include "platform/physics/box_collider.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// A car at the origin, the scene's camera behind it, and the orbit camera beside them.
struct Rig {
    test::TestWorld w;
    Object* car = nullptr;
    Camera* given = nullptr;
    FreeOrbitCamera* orbit = nullptr;

    Rig() {
        Scene& s = w.emptyScene();
        car = &s.createObject("Car");
        Object& cam = s.createObject("Camera");
        cam.setTag("MainCamera");
        cam.transform().setPose(glm::vec3(0, 3, -6), eulerDegrees(glm::vec3(10, 0, 0)));
        given = &cam.add<Camera>();
        given->fieldOfView = 50.0f;
        orbit = &s.createObject("Orbit").add<FreeOrbitCamera>();
        orbit->target = car;
        orbit->smoothing = 0.0f;
        s.runPendingStarts();
    }
    Input& input() { return w.platform.input; }
    glm::vec3 lensAt() const { return orbit->transform().position(); }
    // A drag of `by` pixels over `frames` frames with one finger (the mouse is touch 0).
    void drag(glm::vec2 by, int frames, int finger = 0, glm::vec2 from = {400, 300}) {
        input().scriptContact(finger, Input::ContactEvent::Down, from);
        w.frames(1);
        for (int i = 1; i <= frames; ++i) {
            input().scriptContact(finger, Input::ContactEvent::Move,
                                  from + by * (float(i) / frames));
            w.frames(1);
        }
        input().scriptContact(finger, Input::ContactEvent::Up, from + by);
        w.frames(2);
    }
};

TEST(FreeOrbitCamera, TakesOverFromTheGivenCameraAndHandsItBackUntouched) {
    Rig r;
    const glm::vec3 was = r.given->transform().position();
    const glm::quat wasTurned = r.given->transform().rotation();
    r.orbit->takeOver(*r.given);
    EXPECT_TRUE(r.orbit->active());
    Camera* lens = Camera::main(r.w.scene());
    ASSERT_NE(lens, r.given);
    EXPECT_EQ(&lens->object(), &r.orbit->object());
    EXPECT_FLOAT_EQ(lens->fieldOfView, 50.0f);
    // It starts where the given camera stood, looking at the car.
    EXPECT_NEAR(glm::distance(r.lensAt(), was), 0.0f, 1e-4f);
    EXPECT_GT(
        glm::dot(r.orbit->transform().forward(), glm::normalize(r.orbit->lookPoint() - r.lensAt())),
        0.9999f);

    r.drag({200, 80}, 10);
    r.input().holdAxis("Mouse ScrollWheel", 0.2f);
    r.w.frames(3);
    r.input().holdAxis("Mouse ScrollWheel", 0.0f);
    EXPECT_GT(glm::distance(r.lensAt(), was), 1.0f);
    EXPECT_EQ(r.given->transform().position(), was);
    EXPECT_EQ(r.given->transform().rotation(), wasTurned);

    r.orbit->handBack();
    EXPECT_FALSE(r.orbit->active());
    EXPECT_EQ(Camera::main(r.w.scene()), r.given);
    r.w.frames(2);
    EXPECT_EQ(r.given->transform().position(), was);
}

TEST(FreeOrbitCamera, ZoomStaysWithinItsLimits) {
    struct Case {
        float min, max, notches, expected;
    };
    const Case cases[] = {
        {2.0f, 20.0f, 100.0f, 2.0f},          // far in: the near limit
        {2.0f, 20.0f, -100.0f, 20.0f},        // far out: the far limit
        {2.0f, 20.0f, 1.0f, 6.3906f * 0.88f}, // one notch in takes 12 %
        {8.0f, 4.0f, -3.0f, 8.0f},            // crossed limits: the lower bound wins
    };
    for (const Case& c : cases) {
        Rig r;
        r.orbit->minDistance = c.min;
        r.orbit->maxDistance = c.max;
        r.orbit->takeOver(*r.given);
        r.orbit->zoom(c.notches);
        EXPECT_NEAR(r.orbit->goalDistance(), c.expected, 1e-2f) << c.min << ".." << c.max;
        r.w.frames(1);
        EXPECT_NEAR(glm::distance(r.lensAt(), r.orbit->lookPoint()), c.expected, 1e-2f);
    }
}

TEST(FreeOrbitCamera, APinchAndTheWheelZoomAndPitchStaysWithinItsLimits) {
    Rig r;
    r.orbit->takeOver(*r.given);
    const float start = r.orbit->goalDistance();
    // Two fingers spread from 200 to 400 pixels apart: half the distance.
    r.input().scriptContact(1, Input::ContactEvent::Down, {300, 300});
    r.input().scriptContact(2, Input::ContactEvent::Down, {500, 300});
    r.w.frames(1);
    r.input().scriptContact(1, Input::ContactEvent::Move, {200, 300});
    r.input().scriptContact(2, Input::ContactEvent::Move, {600, 300});
    r.w.frames(1);
    EXPECT_NEAR(r.orbit->goalDistance(), start * 0.5f, 1e-3f);
    r.input().scriptContact(1, Input::ContactEvent::Up, {200, 300});
    r.input().scriptContact(2, Input::ContactEvent::Up, {600, 300});
    r.w.frames(2);
    r.input().holdAxis("Mouse ScrollWheel", -0.1f);
    r.w.frames(1);
    r.input().holdAxis("Mouse ScrollWheel", 0.0f);
    EXPECT_NEAR(r.orbit->goalDistance(), start * 0.5f / 0.88f, 1e-3f);

    r.drag({0, -5000}, 5); // far down: the lens rises to the top limit
    EXPECT_FLOAT_EQ(r.orbit->pitch(), r.orbit->maxPitch);
    r.drag({0, 5000}, 5);
    EXPECT_FLOAT_EQ(r.orbit->pitch(), r.orbit->minPitch);
}

TEST(FreeOrbitCamera, MovesTheSameWhenTheGameIsFrozen) {
    auto run = [](float timeScale) {
        Rig r;
        r.orbit->smoothing = 0.1f; // eased, so the clock it reads matters
        r.w.time().timeScale = timeScale;
        r.orbit->takeOver(*r.given);
        r.drag({150, 40}, 6);
        r.input().holdAxis("Mouse ScrollWheel", 0.3f);
        r.w.frames(2);
        r.input().holdAxis("Mouse ScrollWheel", 0.0f);
        r.w.frames(3);
        return std::pair{r.lensAt(), r.orbit->yaw()};
    };
    const auto [running, runningYaw] = run(1.0f);
    const auto [frozen, frozenYaw] = run(0.0f);
    EXPECT_EQ(running, frozen);
    EXPECT_EQ(runningYaw, frozenYaw);
    EXPECT_NE(frozenYaw, 0.0f);
}

TEST(FreeOrbitCamera, StaysOutOfWallsAndTheGround) {
    Rig r;
    Object& ground = r.w.scene().createObject("Ground");
    ground.transform().setPosition(glm::vec3(0, -0.5f, 0));
    ground.add<BoxCollider>().size = glm::vec3(100, 1, 100);
    Object& wall = r.w.scene().createObject("Wall");
    wall.transform().setPosition(glm::vec3(0, 0, -4));
    wall.add<BoxCollider>().size = glm::vec3(20, 20, 1);
    r.w.frames(1);
    r.orbit->minPitch = -60.0f;
    r.orbit->takeOver(*r.given);
    r.w.frames(1);
    // Behind the wall's near face (z = -3.5) the lens would be inside it or past it.
    EXPECT_GT(r.lensAt().z, -3.5f + r.orbit->clearance - 1e-3f);
    r.orbit->zoom(-100);
    r.w.frames(1);
    EXPECT_GT(r.lensAt().z, -3.5f + r.orbit->clearance - 1e-3f);
    // Round the side and down as far as it goes: above the ground by the sphere's radius.
    r.orbit->orbit(glm::vec2(90, -200));
    r.w.frames(1);
    EXPECT_GE(r.lensAt().y, r.orbit->clearance - 1e-3f);
}

TEST(FreeOrbitCamera, ADragThatStartsOnTheInterfaceIsTheInterfacesUnlessItIsHidden) {
    Rig r;
    Object& canvas = r.w.scene().createObject("Canvas");
    canvas.add<Canvas>();
    Object& panel = r.w.scene().createObject("Panel", &canvas);
    auto& rect = panel.add<RectTransform>();
    rect.anchorMin = glm::vec2(0.0f);
    rect.anchorMax = glm::vec2(1.0f);
    rect.size = glm::vec2(0.0f);
    panel.add<Image>();
    r.input().setScreenSize(glm::vec2(1280, 720));
    r.orbit->takeOver(*r.given);
    const float yaw = r.orbit->goalYaw();
    r.drag({200, 0}, 4);
    EXPECT_FLOAT_EQ(r.orbit->goalYaw(), yaw);
    // Photo mode hides the interface: the same drag turns the camera.
    r.w.platform.interfaceHidden = true;
    r.drag({200, 0}, 4);
    EXPECT_NEAR(r.orbit->goalYaw(), yaw + 200 * r.orbit->dragSpeed, 1e-3f);
}

} // namespace
} // namespace kerbside
