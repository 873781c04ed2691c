// The chase camera: the driving scenes' camera object follows the driven car, so the window
// and the headless dump show one view.
#include "platform/headless/dumps.h"
#include "platform/physics/physics_fixture.h"
#include "platform/render/camera.h"
#include "platform/scene/transform.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace kerbside {
namespace {

const nlohmann::ordered_json* dumpEntry(const nlohmann::ordered_json& dump,
                                        const std::string& path) {
    for (const auto& e : dump)
        if (e["path"] == path) return &e;
    return nullptr;
}

TEST(ChaseCamera, FollowsThePlayersCarWhileItIsThereAndGoesBackToItsPlaceAfter) {
    test::TestWorld w;
    w.store->setInt("ispark", 1);
    w.store->setInt("SelectedMap", 1);
    Scene& s = w.load("OpenWorldMap");
    Camera* cam = Camera::main(s);
    ASSERT_NE(cam, nullptr);
    ASSERT_NE(cam->object().get<ChaseCamera>(), nullptr);
    const glm::vec3 authored = cam->transform().position();
    w.seconds(0.5);
    Vehicle* car = s.system<VehiclePackage>().activePlayerVehicle();
    ASSERT_NE(car, nullptr);
    ASSERT_TRUE(car->canControl);

    w.platform.input.driving().throttle = 1.0f;
    w.platform.input.driving().steer = 0.3f;
    w.seconds(3.0);
    const Transform& c = cam->transform();
    const Transform& t = car->object().transform();
    glm::vec3 gap = c.position() - t.position();
    EXPECT_NEAR(gap.y, 2.6f, 0.2f);
    float behind =
        -glm::dot(glm::vec2(gap.x, gap.z), glm::normalize(glm::vec2(t.forward().x, t.forward().z)));
    EXPECT_GT(behind, 4.5f); // eased, so a little off 6.5 while the car speeds up and turns
    EXPECT_LT(behind, 9.0f);
    // It looks at the car, with the car's right on the right of the screen.
    const glm::vec2 screen(800, 600);
    glm::vec3 aim = cam->worldToScreen(t.position() + glm::vec3(0, 1, 0), screen);
    EXPECT_NEAR(aim.x, 400.0f, 1.0f);
    EXPECT_NEAR(aim.y, 300.0f, 1.0f);
    EXPECT_GT(cam->worldToScreen(t.position() + glm::vec3(0, 1, 0) + t.right(), screen).x, 450.0f);

    // The dump carries the same pose.
    nlohmann::ordered_json dump = sceneDump(s);
    const auto* entry = dumpEntry(dump, cam->object().path());
    ASSERT_NE(entry, nullptr);
    EXPECT_NEAR((*entry)["position"][0].get<float>(), c.position().x, 1e-3f);
    EXPECT_NEAR((*entry)["position"][2].get<float>(), c.position().z, 1e-3f);
    EXPECT_NEAR((*entry)["yaw"].get<float>(), c.yaw(), 1e-3f);
    EXPECT_GT((*entry)["pitch"].get<float>(), 5.0f); // looking down at the car

    // A lost level switches control off: the car stays in view.
    car->canControl = false;
    w.frames(1);
    EXPECT_EQ(cam->object().get<ChaseCamera>()->followed(), &car->object());
    EXPECT_GT(glm::distance(c.position(), authored), 1.0f);

    s.destroy(car->object());
    w.frames(1);
    EXPECT_NEAR(glm::distance(c.position(), authored), 0.0f, 1e-4f);
    EXPECT_NEAR(c.pitch(), 15.0f, 1e-3f);
    EXPECT_NEAR(c.yaw(), 0.0f, 1e-3f);
}

// A hand-made target 10 m ahead after the first frame: how far the camera gets in one frame.
TEST(ChaseCamera, SmoothingEasesTowardsItsPlaceBehindTheTarget) {
    struct Case {
        float smoothing;
        float z; // after one 1/60 s frame
    };
    const float eased = -6.5f + 10.0f * (1.0f - std::exp(-(1.0f / 60.0f) / (1.0f / 6.0f)));
    for (Case c : {Case{0.0f, 3.5f}, Case{1.0f / 6.0f, eased}, Case{-1.0f, 3.5f}}) {
        test::TestWorld w;
        Scene& s = w.emptyScene();
        Object& target = s.createObject("Target");
        Object& camObject = s.createObject("Cam");
        camObject.transform().setPosition({5, 5, 5});
        camObject.add<Camera>();
        auto& chase = camObject.add<ChaseCamera>();
        chase.target = &target;
        chase.smoothing = c.smoothing;
        w.frames(1);
        EXPECT_NEAR(glm::distance(camObject.transform().position(), glm::vec3(0, 2.6f, -6.5f)),
                    0.0f, 1e-4f)
            << c.smoothing;
        EXPECT_NEAR(camObject.transform().pitch(), glm::degrees(std::atan(1.6f / 6.5f)), 1e-3f);

        target.transform().setPosition({0, 0, 10});
        w.frames(1);
        EXPECT_NEAR(camObject.transform().position().z, c.z, 1e-4f) << c.smoothing;
    }
}

TEST(ChaseCamera, StaysBehindATurnedTargetAndLetsGoOfADestroyedOne) {
    test::TestWorld w;
    Scene& s = w.emptyScene();
    Object& target = s.createObject("Target");
    target.transform().setRotation(eulerDegrees({0, 90, 0})); // facing +X
    Object& camObject = s.createObject("Cam");
    camObject.transform().setPosition({5, 5, 5});
    auto& chase = camObject.add<ChaseCamera>();
    chase.target = &target;
    w.frames(1);
    EXPECT_NEAR(glm::distance(camObject.transform().position(), glm::vec3(-6.5f, 2.6f, 0)), 0.0f,
                1e-4f);
    EXPECT_NEAR(camObject.transform().yaw(), 90.0f, 1e-3f);

    s.destroy(target);
    w.frames(1);
    EXPECT_EQ(chase.followed(), nullptr);
    EXPECT_NEAR(glm::distance(camObject.transform().position(), glm::vec3(5, 5, 5)), 0.0f, 1e-4f);
    EXPECT_NEAR(camObject.transform().yaw(), 0.0f, 1e-3f);
}

// A car starting with its tail to a wall, driven along another and turning in towards it,
// then backing up to the first: the camera is never inside a collider, and nothing solid
// stands between it and the car.
TEST(ChaseCamera, KeepsOutOfWallsAndTheGroundAlongAScriptedDrive) {
    test::TestWorld w;
    Scene& s = w.emptyScene();
    test::ground(s, 400.0f);
    // A wall 3 m behind the car, and one 1.6 m to its left.
    test::box(s, "WallBehind", {0.0f, 2.0f, -3.0f}, false, false, {12.0f, 4.0f, 1.0f});
    test::box(s, "WallLeft", {-2.6f, 2.0f, 20.0f}, false, false, {1.0f, 4.0f, 46.0f});
    Object& car = test::spawnTestCar(s, {0, 0.1f, 0});
    Vehicle& v = *car.get<Vehicle>();
    Object& camObject = s.createObject("Cam");
    camObject.add<Camera>();
    auto& chase = camObject.add<ChaseCamera>();
    chase.target = &car;
    PhysicsWorld& physics = s.system<PhysicsWorld>();

    struct Leg {
        DrivingInput in;
        double seconds;
    };
    // Waiting by the wall behind, along the other, a turn towards it, a stop, then back.
    const Leg legs[] = {{{0, 0, 0, 0}, 1.0}, {{0.6f, 0, 0, 0}, 2.5},    {{0.3f, 0, -0.5f, 0}, 1.0},
                        {{0, 1, 0, 0}, 2.0}, {{0, 0.6f, 0.3f, 0}, 4.0}, {{0, 1, 0, 0}, 1.0}};
    int frames = 0, blocked = 0;
    for (const Leg& leg : legs) {
        v.controlInput = leg.in;
        for (int i = 0; i < int(leg.seconds * 60); ++i) {
            w.frames(1);
            ++frames;
            glm::vec3 eye = camObject.transform().position();
            auto inside = physics.overlapSphere(eye, 0.05f);
            EXPECT_TRUE(inside.empty())
                << "frame " << frames << " in " << inside.front()->object().name();
            glm::vec3 look = car.transform().position() + glm::vec3(0, 1, 0);
            RaycastHit hit;
            if (physics.linecast(eye, look, hit) && hit.rigidBody != car.get<RigidBody>())
                ++blocked;
        }
    }
    EXPECT_EQ(blocked, 0); // nothing solid between the camera and the car
}

TEST(ChaseCamera, CyclesFarNearAndBonnetViews) {
    test::TestWorld w;
    Scene& s = w.emptyScene();
    Object& target = s.createObject("Target");
    Object& camObject = s.createObject("Cam");
    auto& chase = camObject.add<ChaseCamera>();
    chase.target = &target;
    struct Case {
        CameraView view;
        glm::vec3 place;
    };
    // The bonnet view sits above the middle of a target without a body box.
    for (Case c : {Case{CameraView::ChaseFar, {0, 2.6f, -6.5f}},
                   Case{CameraView::ChaseNear, {0, 2.6f * 0.62f, -6.5f * 0.62f}},
                   Case{CameraView::Bonnet, {0, 1.2f, 0.4f}},
                   Case{CameraView::ChaseFar, {0, 2.6f, -6.5f}}}) {
        EXPECT_EQ(chase.currentView(), c.view);
        w.frames(1);
        EXPECT_NEAR(glm::distance(camObject.transform().position(), c.place), 0.0f, 1e-3f)
            << int(c.view);
        chase.CycleView();
    }
    chase.view = 7; // a hand-edited scene: the far chase
    EXPECT_EQ(chase.currentView(), CameraView::ChaseFar);
}

// Reversing swings the view round only after the delay; going forward again brings it back.
TEST(ChaseCamera, SwingsRoundOnlyAfterAMomentOfReversing) {
    test::TestWorld w;
    Scene& s = w.emptyScene();
    test::ground(s, 400.0f);
    Object& car = test::spawnTestCar(s, {0, 0.1f, 0});
    Vehicle& v = *car.get<Vehicle>();
    Object& camObject = s.createObject("Cam");
    auto& chase = camObject.add<ChaseCamera>();
    chase.target = &car;
    w.seconds(1.0);
    auto behind = [&] {
        glm::vec3 gap = camObject.transform().position() - car.transform().position();
        return -glm::dot(gap, car.transform().forward());
    };
    EXPECT_GT(behind(), 5.0f);
    v.controlInput = DrivingInput{0, 1, 0, 0}; // at a standstill the brake reverses
    w.seconds(1.2);
    EXPECT_LT(v.direction(), 0);
    EXPECT_GT(behind(), 4.0f); // still behind the car's tail...
    w.seconds(3.0);
    EXPECT_LT(behind(), -4.0f); // ...then round, looking the way it goes
}

} // namespace
} // namespace kerbside
