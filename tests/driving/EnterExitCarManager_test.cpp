// Getting out of the car and back in, and what happens when a piece is missing: nothing is
// changed where leaving would strand the player, and a missing object only skips its step.

#include "driving/CarExitButton.h"
#include "driving/enter_exit_fixture.h"
#include "platform/character/character_controller.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"

namespace kerbside::test {
namespace {

TEST(EnterExitCarManager, OutAndBackInSwapsCamerasControlsAndTheWalker) {
    OpenWorldOnFoot w;
    ASSERT_NE(w.manager, nullptr);
    EXPECT_TRUE(w.manager->isInsideCar); // the open world starts in the car
    Object* camera = w.s->system<VehiclePackage>().activePlayerCamera();
    ASSERT_NE(camera, nullptr);
    Object* exitPoint = w.s->findWithTag("ExitTransform");
    ASSERT_NE(exitPoint, nullptr);
    ASSERT_TRUE(exitPoint->isDescendantOf(w.car->object()));

    // F taps the exit button shown.
    w.t.platform.input.pressAction(Action::EnterExit);
    w.t.frames(1);
    EXPECT_FALSE(w.manager->isInsideCar);
    ASSERT_EQ(w.walkers(), 1);
    Object* walker = w.s->findWithTag("Character");
    EXPECT_NEAR(glm::distance(walker->transform().position(), exitPoint->transform().position()),
                0.0f, 0.05f);
    EXPECT_NEAR(walker->transform().yaw(), exitPoint->transform().yaw(), 0.01f);
    EXPECT_NEAR(walker->transform().pitch(), 0.0f, 0.01f);
    EXPECT_FALSE(camera->activeSelf());
    for (const char* p : {"Canvas/ControllerPanel", "Canvas/DashboardPanel"})
        EXPECT_FALSE(w.shown(p)) << p;
    EXPECT_FALSE(w.s->findByName("Driver", true)->activeSelf());
    w.t.frames(1);
    EXPECT_EQ(w.manager->PlayerCharacter.get(), walker);
    EXPECT_NE(walker->get<CharacterController>(), nullptr);

    // The same key, next press, gets back in through the enter button now shown.
    ASSERT_TRUE(w.shown("Canvas/EnterButton"));
    w.t.platform.input.pressAction(Action::EnterExit);
    w.t.frames(2);
    EXPECT_TRUE(w.manager->isInsideCar);
    EXPECT_EQ(w.walkers(), 0);
    EXPECT_TRUE(camera->activeSelf());
    for (const char* p :
         {"Canvas/ControllerPanel", "Canvas/DashboardPanel", "Canvas/ControllerPanel/CarEnterExit"})
        EXPECT_TRUE(w.shown(p)) << p;
    EXPECT_TRUE(w.s->findWithTag("playerDriving"));
    EXPECT_TRUE(w.t.log.errors.empty());
}

TEST(EnterExitCarManager, EnteringWithTheWalkerGoneOnlySwitchesTheDrivingObjectsOn) {
    OpenWorldOnFoot w;
    w.manager->ExitClickButton();
    w.t.frames(1);
    w.s->destroy(*w.s->findWithTag("Character"));
    w.t.frames(1);
    ASSERT_EQ(w.walkers(), 0);
    w.manager->EnterClickButton();
    w.t.frames(1);
    EXPECT_TRUE(w.manager->isInsideCar);
    EXPECT_TRUE(w.shown("Canvas/ControllerPanel"));
    EXPECT_TRUE(w.shown("Canvas/DashboardPanel"));
    EXPECT_TRUE(w.s->system<VehiclePackage>().activePlayerCamera()->activeSelf());
    EXPECT_EQ(w.walkers(), 0);
}

TEST(EnterExitCarManager, ExitThatWouldStrandThePlayerChangesNothing) {
    struct Case {
        const char* what;
        const char* logged;
    };
    for (Case c :
         {Case{"no exit point", "no exit point"}, Case{"no template", "no Player template"},
          Case{"already walking", "already walking"}}) {
        SCOPED_TRACE(c.what);
        OpenWorldOnFoot w;
        if (c.what == std::string("no exit point"))
            w.s->destroy(*w.s->findWithTag("ExitTransform"));
        if (c.what == std::string("no template")) w.manager->Player = nullptr;
        if (c.what == std::string("already walking")) {
            w.manager->ExitClickButton();
            w.t.frames(1);
            // The exit button is shown by speed alone; pressed again it does nothing.
            w.manager->isInsideCar = true;
        }
        w.t.frames(1);
        const int walkersBefore = w.walkers();
        const bool controls = w.shown("Canvas/ControllerPanel");
        w.manager->ExitClickButton();
        w.t.frames(1);
        EXPECT_TRUE(w.manager->isInsideCar);
        EXPECT_EQ(w.walkers(), walkersBefore);
        EXPECT_EQ(w.shown("Canvas/ControllerPanel"), controls);
        EXPECT_TRUE(w.t.log.contains(c.logged));
    }
}

TEST(EnterExitCarManager, MissingPanelsAndModelAreSkippedAndNamed) {
    OpenWorldOnFoot w;
    w.manager->Playerdashboard = nullptr;
    w.manager->playercontroller = nullptr;
    w.s->destroy(*w.s->findWithTag("playerDriving"));
    w.t.frames(1);
    w.manager->ExitClickButton();
    w.t.frames(1);
    EXPECT_EQ(w.walkers(), 1);
    for (const char* f : {"no Playerdashboard", "no playercontroller", "no DriverCharacter"})
        EXPECT_TRUE(w.t.log.contains(f)) << f;
    w.manager->EnterClickButton();
    w.t.frames(1);
    EXPECT_EQ(w.walkers(), 0);
}

TEST(CarExitButton, WithNoManagerATapIsLoggedAndChangesNothing) {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& b = s.createObject("Exit");
    auto& button = b.add<CarExitButton>();
    button._buttonType = CarExitButton::ButtonType::ExitCar;
    t.frames(1);
    button.OnClicked();
    EXPECT_TRUE(t.log.contains("Exit: CarExitButton has no EnterExitCarManager"));
}

// A car parked with a door against a wall: the driver gets out on the other side, or, boxed
// in on both sides, stays in the car; never inside the wall.
TEST(EnterExitCarManager, ExitOnTheOtherSideWhenTheDoorIsAgainstAWall) {
    const struct {
        bool wallAtDoor, wallOpposite;
        const char* gets; // "door", "other side" or "stays in"
    } cases[] = {{false, true, "door"}, {true, false, "other side"}, {true, true, "stays in"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gets);
        OpenWorldOnFoot w;
        Object* exitPoint = w.s->findWithTag("ExitTransform");
        ASSERT_NE(exitPoint, nullptr);
        const Transform& car = w.car->object().transform();
        glm::vec3 door = exitPoint->transform().position();
        glm::vec3 local = car.inverseTransformPoint(door);
        glm::vec3 other = car.transformPoint({-local.x, local.y, local.z});
        other.y = door.y;
        // A wall 40 cm thick along the car, standing over the point it blocks.
        auto wall = [&](glm::vec3 at) {
            Object& o = w.s->createObject("Wall");
            o.transform().setPose(at + glm::vec3(0, 1.5f, 0), car.rotation());
            o.add<BoxCollider>().size = {0.4f, 3.0f, 6.0f};
        };
        if (c.wallAtDoor) wall(door);
        if (c.wallOpposite) wall(other);
        w.t.frames(1);

        w.manager->ExitClickButton();
        w.t.frames(1);
        if (c.gets == std::string("stays in")) {
            EXPECT_TRUE(w.manager->isInsideCar);
            EXPECT_EQ(w.walkers(), 0);
            EXPECT_TRUE(w.shown("Canvas/ControllerPanel"));
            EXPECT_TRUE(w.t.log.contains("no room to stand"));
            continue;
        }
        EXPECT_FALSE(w.manager->isInsideCar);
        ASSERT_EQ(w.walkers(), 1);
        glm::vec3 feet = w.s->findWithTag("Character")->transform().position();
        glm::vec3 want = c.gets == std::string("door") ? door : other;
        EXPECT_LT(glm::distance(feet, want), 0.05f);
    }
}

} // namespace
} // namespace kerbside::test
