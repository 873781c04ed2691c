// Putting the player's car back: on its roof, below the world and stuck in a wall, in each
// driving scene, it ends on its wheels, at rest, on the road (a race: past the last gate the
// player passed), the camera behind it; a parking level starts again instead, and once it is
// lost nothing happens.
#include "driving/CarRecovery.h"
#include "driving/LevelManager.h"
#include "platform/input/bindings.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/rect_transform.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace kerbside::test {
namespace {

struct Drive {
    TestWorld t;
    Scene* s = nullptr;
    Vehicle* v = nullptr;
    CarRecovery* recovery = nullptr;

    explicit Drive(const std::string& name, int ispark = 1) {
        t.store->setInt("ispark", ispark);
        t.store->setInt("SelectedMap", 1);
        t.store->setInt("CarLevelID", 0);
        t.store->setInt("maksLevel", 12);
        t.store->setInt("Level_ID", 0);
        s = &t.load(name);
        t.frames(2);
        v = s->system<VehiclePackage>().activePlayerVehicle();
        recovery = s->findFirst<CarRecovery>();
    }
    Transform& car() { return v->object().transform(); }
    void press() {
        t.platform.input.pressAction(Action::Recover);
        t.frames(1);
    }
    // Back on its wheels, at rest, on the road and the camera behind it.
    void expectPutBack(glm::vec3 expectedNear, float within = 1e9f) {
        // At rest, but for the last few centimetres it drops onto its wheels.
        const glm::vec3 moving = v->object().get<RigidBody>()->velocity();
        EXPECT_LT(glm::length(glm::vec2(moving.x, moving.z)), 1.0f);
        t.frames(1);
        EXPECT_GT(car().up().y, 0.95f);
        glm::vec3 p = car().position();
        EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(expectedNear.x, expectedNear.z)),
                  within)
            << p.x << " " << p.z;
        EXPECT_GT(p.y, -0.5f);
        glm::vec3 road;
        glm::quat heading;
        ASSERT_TRUE(recovery->nearestRoad(p, car().forward(), road, heading));
        EXPECT_LT(glm::distance(glm::vec2(p.x, p.z), glm::vec2(road.x, road.z)), 0.5f);
        const glm::vec3 camera = s->findFirst<ChaseCamera>()->transform().position();
        EXPECT_LT(glm::dot(camera - p, car().forward()), -3.0f) << "the camera is not behind";
    }
};

struct Place {
    const char* scene;
    glm::vec3 offRoad;    // somewhere off the road
    glm::vec3 backOnRoad; // where the car goes back to from there
};

TEST(CarRecovery, RoofBelowTheWorldAndAWallEachPutTheCarBackOnTheRoad) {
    const Place places[] = {
        // The open world: beside the main street, back onto it.
        {"OpenWorldMap", {30, 0.6f, 100}, {0, 0, 100}},
        // Off-road: beside level 1's track, which bends 10 m east here.
        {"Offroad", {30, 0.6f, -20}, {10.4f, 0, -20}},
        // The sprint before its first gate: back to the grid.
        {"Sprint", {60, 0.6f, -200}, {0, 0, 0}},
    };
    for (const Place& at : places) {
        SCOPED_TRACE(at.scene);
        glm::vec3 back = at.backOnRoad;
        {
            Drive d(at.scene);
            ASSERT_NE(d.recovery, nullptr);
            if (std::string(at.scene) == "Sprint")
                back = d.s->findByPath("CarSpawn")->transform().position();
            // On its roof: back by itself after three seconds, not before.
            d.car().setPose(at.offRoad + glm::vec3(0, 1, 0),
                            glm::angleAxis(glm::radians(180.0f), glm::vec3(0, 0, 1)));
            d.t.seconds(2.0);
            EXPECT_EQ(d.recovery->recoveries(), 0);
            d.t.seconds(1.5);
            EXPECT_EQ(d.recovery->recoveries(), 1);
            d.expectPutBack(back, 2.0f);
        }
        {
            // Below the world: back at once.
            Drive d(at.scene);
            d.car().setPosition(at.offRoad + glm::vec3(0, -40, 0));
            d.t.frames(2);
            EXPECT_EQ(d.recovery->recoveries(), 1);
            d.expectPutBack(back, 2.0f);
        }
        {
            // Stuck in a wall of the world's edge: R.
            Drive d(at.scene);
            Object* wall = d.s->findByPath("Environment/WorldEdge/East");
            if (!wall) wall = d.s->findByPath("WorldEdge/East");
            ASSERT_NE(wall, nullptr);
            glm::vec3 w = wall->transform().position();
            d.car().setPosition({w.x, 0.6f, at.offRoad.z});
            d.t.frames(3);
            d.press();
            EXPECT_EQ(d.recovery->recoveries(), 1);
            if (std::string(at.scene) == "Sprint")
                d.expectPutBack(back, 2.0f);
            else
                d.expectPutBack(back); // the road nearest the wall, wherever it is
        }
    }
}

TEST(CarRecovery, ARaceGoesBackToTheLastGateThePlayerPassedWhoeverMovedTheLitGate) {
    Drive d("Race");
    Object* gates = d.s->findByPath("Checkpoints");
    ASSERT_NE(gates, nullptr);
    // The player passes the first two gates.
    for (int k = 0; k < 2; ++k) {
        d.car().setPose(gates->children()[k]->transform().position() + glm::vec3(0, 0.6f, 0),
                        gates->children()[k]->transform().rotation());
        d.t.frames(2);
    }
    EXPECT_EQ(d.recovery->gatesPassed(), 2);
    // The third along the barrier, on the grass beside the road: it counts as passed too.
    const Transform& third = gates->children()[2]->transform();
    d.car().setPose(third.position() + third.right() * 8.2f + glm::vec3(0, 0.6f, 0),
                    third.rotation());
    d.t.frames(2);
    EXPECT_EQ(d.recovery->gatesPassed(), 3);
    // A computer car moves the lit gate on again; the player spins off into the grass.
    gates->children()[3]->setActive(false);
    gates->children()[4]->setActive(true);
    d.car().setPose({0, 0.6f, 0}, glm::angleAxis(1.0f, glm::vec3(0, 1, 0)));
    d.t.frames(2);
    d.press();
    const Transform& gate = gates->children()[2]->transform();
    d.expectPutBack(gate.position() + gate.forward() * 4.0f, 1.0f);
    EXPECT_GT(glm::dot(d.car().forward(), gate.forward()), 0.99f);
    EXPECT_EQ(d.recovery->gatesPassed(), 3);
}

// On a touch screen the driving layer's RECOVER button does what R does, once a tap; with
// the on-screen controls not drawn there is no button to tap.
TEST(CarRecovery, TheOnScreenButtonPutsTheCarBackWhereTheTouchLayerIsDrawn) {
    for (bool touchScreen : {true, false}) {
        SCOPED_TRACE(touchScreen ? "touch screen" : "keyboard");
        Drive d("Offroad");
        d.t.platform.input.setTouchScreenOnly(touchScreen);
        d.t.frames(2);
        Object* button = d.s->findByPath("Canvas/TouchControls/Pad/Recover");
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->activeInHierarchy(), touchScreen);
        d.car().setPosition({30, 0.6f, -20});
        d.t.frames(2);
        Touch tap;
        tap.id = 1;
        tap.position =
            button->get<RectTransform>()->screenRect(d.t.platform.input.screenSize()).center();
        tap.phase = TouchPhase::Began;
        d.t.platform.input.setTouches({tap});
        d.t.frames(1);
        tap.phase = TouchPhase::Stationary; // held on: still the one recovery
        d.t.platform.input.setTouches({tap});
        d.t.frames(3);
        d.t.platform.input.setTouches({});
        EXPECT_EQ(d.recovery->recoveries(), touchScreen ? 1 : 0);
        if (touchScreen) d.expectPutBack({10.4f, 0, -20}, 2.0f);
    }
}

TEST(CarRecovery, AParkingLevelStartsAgainAndOnceLostNothingRecovers) {
    Drive d("OpenWorldMap", 0);
    ASSERT_NE(d.s->findWithTag("Manager"), nullptr);
    const glm::vec3 start = d.car().position();
    d.car().setPosition({60, 0.6f, 40});
    d.press();
    d.t.frames(3);
    Vehicle* again = d.t.scene().system<VehiclePackage>().activePlayerVehicle();
    ASSERT_NE(again, nullptr);
    EXPECT_LT(glm::distance(again->object().transform().position(), start), 2.0f)
        << "the level did not start again";

    Drive lost("OpenWorldMap", 0);
    Object* manager = lost.s->findWithTag("Manager");
    ASSERT_NE(manager, nullptr);
    lost.s->destroy(*manager); // what a win or a loss does
    lost.t.frames(1);
    lost.car().setPosition({0, -40, 0});
    lost.t.frames(2);
    lost.press();
    EXPECT_EQ(lost.recovery->recoveries(), 0);
    EXPECT_LT(lost.car().position().y, -5.0f) << "a lost level's car was moved";
}

} // namespace
} // namespace kerbside::test
