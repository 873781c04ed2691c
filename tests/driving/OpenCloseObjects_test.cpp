// Hinged parts: the swing step, toggling, the button panel and the shop's all-doors control.

#include "driving/OpenCloseObjects.h"
#include "driving/Open_DoorAndKaput_Button.h"
#include "platform/physics/physics_fixture.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"
#include "tuning/T_Shop.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

using test::TestWorld;

// A car with hinged parts for the tests below. It calls emptyScene() itself, so a test adds
// further objects through w.scene() afterwards. It keeps plain pointers into that scene, so the
// TestWorld must outlive it.
struct Doors {
    explicit Doors(TestWorld& w, int parts = 1) {
        Scene& s = w.emptyScene();
        car = &s.createObject("Car");
        // The car stays switched off until the list is filled, so the component first becomes
        // active with its parts in place.
        car->setActive(false);
        doors = &car->add<OpenCloseObjects>();
        for (int i = 0; i < parts; ++i) {
            OpenCloseObjects::ObjectInfo info;
            info.obj = &s.createObject("Part" + std::to_string(i), car);
            doors->objectsToControl.push_back(info);
        }
        car->setActive(true);
    }
    // Reads the axis the part swings on. Angles come back as 0 to 360, so a part 30 degrees behind
    // zero reads 330.
    float angle(int i = 0) const {
        auto& p = doors->objectsToControl[i];
        return OpenCloseObjects::GetCurrentAngle(*p.obj, p.useXRotation);
    }
    Object* car;
    OpenCloseObjects* doors;
};

// The default swing is 60 degrees a second: 84 after 1.4 s and 90 after 1.5 s. The last second
// checks that the door rests at its end and does not swing past.
TEST(OpenCloseObjects, DefaultDoorOpensInOneAndAHalfSecondsAndEndsExactlyOpen) {
    TestWorld w;
    Doors d(w);
    w.frames(1);
    d.doors->ToggleObject(0);
    w.seconds(1.4);
    EXPECT_NEAR(d.angle(), 84.0f, 0.5f);
    w.seconds(0.1 + 2 * TestWorld::step);
    EXPECT_NEAR(d.angle(), 90.0f, 1e-3f);
    w.seconds(1.0);
    EXPECT_NEAR(d.angle(), 90.0f, 1e-3f);
}

// The way back starts from the angle reached, not from fully open: 45 degrees at 60 a second take
// 0.75 s. After 0.7 s about 3 degrees are left, hence the check for more than 1.
TEST(OpenCloseObjects, ToggledHalfWayReturnsInThreeQuartersOfASecond) {
    TestWorld w;
    Doors d(w);
    w.frames(1);
    d.doors->ToggleObject(0);
    w.seconds(0.75);
    EXPECT_NEAR(d.angle(), 45.0f, 0.5f);
    d.doors->ToggleObject(0);
    w.seconds(0.7);
    EXPECT_GT(d.angle(), 1.0f);
    w.seconds(0.05 + 2 * TestWorld::step);
    // A closed part may read a hair above 0 or a hair below 360, so both ends count as closed.
    float a = d.angle();
    EXPECT_TRUE(a < 1e-3f || a > 360.0f - 1e-3f) << a;
}

// From 0 to 300 the way forwards is 300 degrees and the way backwards 60, so the part goes
// backwards: 330 after half a second, 300 after a full one. The extra half second shows that it
// stays there.
TEST(OpenCloseObjects, TakesTheShorterWayRoundOnEitherAxis) {
    for (bool xAxis : {false, true}) {
        TestWorld w;
        Doors d(w);
        d.doors->objectsToControl[0].maxAngle = 300.0f;
        d.doors->objectsToControl[0].useXRotation = xAxis;
        w.frames(1);
        d.doors->ToggleObject(0);
        w.seconds(0.5); // 30 degrees backwards
        EXPECT_NEAR(d.angle(), 330.0f, 0.5f) << "x axis " << xAxis;
        w.seconds(1.0);
        EXPECT_NEAR(d.angle(), 300.0f, 1e-2f) << "x axis " << xAxis;
    }
}

// A step goes the shorter way round and lands on the target itself once the rest is no longer than
// the step, as 89.5 to 90 or 45 to 0 with step 60. The result is not wrapped: 0 towards 300 gives
// -1, not 359. A zero step stays put.
TEST(OpenCloseObjects, StepRule) {
    struct Case {
        float current, target, step, expected;
    } cases[] = {
        {0, 90, 1, 1},   {89.5f, 90, 1, 90}, {0, 300, 1, -1}, {350, 10, 5, 355},
        {10, 350, 5, 5}, {45, 0, 60, 0},     {0, 90, 0, 0},   {90, 90, 0, 90},
    };
    for (auto& c : cases)
        EXPECT_FLOAT_EQ(OpenCloseObjects::stepTowards(c.current, c.target, c.step), c.expected)
            << c.current << " -> " << c.target;
}

// With two entries, -1 and 2 lie outside the list and 1 has lost its object. Toggling these must
// neither crash nor open anything, and entry 0 must still work afterwards.
TEST(OpenCloseObjects, ToggleIgnoresNumbersOutsideTheListAndEmptyEntries) {
    TestWorld w;
    Doors d(w, 2);
    d.doors->objectsToControl[1].obj = nullptr;
    for (int i : {-1, 1, 2})
        d.doors->ToggleObject(i);
    EXPECT_FALSE(d.doors->opened(0));
    EXPECT_FALSE(d.doors->opened(1));
    d.doors->ToggleObject(0);
    EXPECT_TRUE(d.doors->opened(0));
}

// The first frame only looks up the doors; from the second on, the row's visibility and the
// arrow's angle are set from the flag. That is why the row is still on after one frame and off
// after two.
TEST(OpenDoorAndKaputButton, FollowsItsFlagFromTheFrameAfterTheLookup) {
    TestWorld w;
    Doors d(w);
    Scene& s = w.scene();
    Object& panel = s.createObject("Panel");
    panel.setActive(false);
    auto& buttons = panel.add<Open_DoorAndKaput_Button>();
    buttons.DoorGameObjcet = &s.createObject("Row", &panel);
    buttons.Button = &s.createObject("Arrow", &panel);
    panel.setActive(true);

    w.frames(1); // finds the doors; the row is left as it is
    EXPECT_EQ(buttons.OpenClosemanager, d.doors);
    EXPECT_TRUE(buttons.DoorGameObjcet->activeSelf());
    w.frames(1);
    EXPECT_FALSE(buttons.DoorGameObjcet->activeSelf());
    EXPECT_NEAR(buttons.Button->transform().localEulerAngles().z, 0.0f, 1e-3f);

    // Flips the flag only; the row and the half turn of the arrow follow in the next frame.
    buttons.DoorGameOBjcetOpenclose();
    w.frames(1);
    EXPECT_TRUE(buttons.DoorGameObjcet->activeSelf());
    EXPECT_NEAR(buttons.Button->transform().localEulerAngles().z, 180.0f, 1e-3f);

    buttons.ToggleObject(0);
    EXPECT_TRUE(d.doors->opened(0));
}

// The panel must bind the doors of the active vehicle, not the first ones in the scene, and must
// search below the car's root. It checks again as frames pass, so a change of car rebinds it,
// while having no active vehicle keeps the last binding.
TEST(OpenDoorAndKaputButton, WorksTheDrivenCarAndFollowsADriverWhoChangesCars) {
    TestWorld w;
    Doors parked(w); // first in the scene, as the parked cars of a driving scene are
    Scene& s = w.scene();
    Object& first = test::spawnTestCar(s, {0, 0.1f, 0});
    auto& firstDoors = first.add<OpenCloseObjects>();
    Object& second = test::spawnTestCar(s, {10, 0.1f, 0});
    Object& kit = s.createObject("Tuning", &second); // the parts sit below the car's root
    auto& secondDoors = kit.add<OpenCloseObjects>();
    auto& package = s.system<VehiclePackage>();
    package.setActivePlayerVehicle(first.get<Vehicle>());
    auto& buttons = s.createObject("Panel").add<Open_DoorAndKaput_Button>();

    w.frames(1);
    EXPECT_EQ(buttons.OpenClosemanager, &firstDoors);
    package.setActivePlayerVehicle(second.get<Vehicle>());
    w.frames(1);
    EXPECT_EQ(buttons.OpenClosemanager, &secondDoors);
    package.setActivePlayerVehicle(nullptr); // walking: the last car stays bound
    w.frames(1);
    EXPECT_EQ(buttons.OpenClosemanager, &secondDoors);
}

// With no doors to be found, the first frame logs the message and switches the panel's own object
// off.
TEST(OpenDoorAndKaputButton, HidesItselfWithoutACar) {
    TestWorld w;
    Object& panel = w.emptyScene().createObject("Panel");
    panel.add<Open_DoorAndKaput_Button>();
    w.frames(1);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(w.log.contains("OpenCloseObjects komponenti sahnede bulunamadı!"));
}

// The first check comes before any frame is stepped, right after loading, so a row that is visible
// even at the start fails. activeInHierarchy also counts a parent that is switched off.
TEST(OpenDoorAndKaputButton, GarageRowIsNotDrawnBeforeTheDoorsAreFound) {
    TestWorld w;
    Scene& s = w.load("MainMenu");
    Object* row = s.findByPath("Canvas/TuningShop/DoorPanel/Row");
    ASSERT_NE(row, nullptr);
    for (int frame = 0; frame < 3; ++frame) {
        EXPECT_FALSE(row->activeInHierarchy()) << "frame " << frame;
        w.frames(1);
    }
}

// The fifth part is index 4, which stays closed through both calls. No frame is stepped in
// between, so the opened flags change within the call itself.
TEST(TShopDoors, AllDoorsControlTogglesEveryPartButTheFifth) {
    TestWorld w;
    Doors d(w, 6);
    T_Shop& shop = w.scene().createObject("Shop").add<T_Shop>();
    shop.DoorALLOpenClose();
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(d.doors->opened(i), i != 4) << i;
    shop.DoorALLOpenClose();
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(d.doors->opened(i)) << i;
}

// Without doors in the scene the call must log and return, leaving the pointer null.
TEST(TShopDoors, AllDoorsControlLogsWithoutACar) {
    TestWorld w;
    T_Shop& shop = w.emptyScene().createObject("Shop").add<T_Shop>();
    shop.DoorALLOpenClose();
    EXPECT_EQ(shop.OpenClosemanager, nullptr);
    EXPECT_TRUE(w.log.contains("OpenCloseObjects not found!"));
}

} // namespace
} // namespace kerbside
