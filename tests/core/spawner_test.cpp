/*
 * Checks which car is created, where it stands and which controls show for the choices held in the
 * store. OpenWorldRun writes mode, map and car index, loads OpenWorldMap and runs two frames
 * before a test looks at the scene. Mode 1 uses the start point of the chosen map, mode 0 the
 * parking point, and the other mode tried there creates no car. CarSpawn is tried by itself in an
 * empty scene and ignores the mode.
 */
#include "core/CarSpawn.h"
#include "core/flow_assets.h"
#include "platform/vehicle/player_input.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

struct OpenWorldRun {
    // Declared before the world, which takes its root: members are built in this order and
    // destroyed in reverse, so the folder outlasts its user.
    FlowAssets files;
    TestWorld t{nullptr, files.root()};

    Scene& start(int ispark, int map, int car = 0) {
        // The choices go into the store before the load, because the spawners read them as the
        // scene comes up.
        t.store->setInt("ispark", ispark);
        t.store->setInt("SelectedMap", map);
        t.store->setInt("SelectedPlayerCarIndex", car);
        Scene& s = t.load("OpenWorldMap");
        t.frames(2);
        return s;
    }
    std::vector<Vehicle*> cars() { return t.scene().findAll<Vehicle>(true); }
    // Tells the object's own switch, not whether its parents are on; the path must exist in the
    // scene.
    bool shown(const char* path) { return t.scene().findByPath(path)->activeSelf(); }
};

glm::vec3 worldPos(Scene& s, const char* path) {
    return s.findByPath(path)->transform().position();
}

TEST(CarSpawners, OpenWorldStartPointsPickThePointOfSelectedMap) {
    const struct {
        int map;
        const char* point;
    } cases[] = {{0, "StartPoints/Sunset"}, {1, "StartPoints/City"}, {2, "StartPoints/Forest"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.point);
        OpenWorldRun run;
        // Car 1 is the second template, TestPickup, so a spawner that fell back to car 0 would be
        // noticed.
        Scene& s = run.start(1, c.map, 1);
        auto cars = run.cars();
        ASSERT_EQ(cars.size(), 1u);
        Vehicle* car = cars[0];
        EXPECT_EQ(car->object().name(), "TestPickup");
        EXPECT_EQ(car->object().transform().position(), worldPos(s, c.point));
        EXPECT_TRUE(car->playerVehicle && car->canControl && car->engineRunning);
        EXPECT_EQ(s.system<VehiclePackage>().activePlayerVehicle(), car);
    }
}

TEST(CarSpawners, OpenWorldModeShowsCarControlsAndHidesParking) {
    OpenWorldRun run;
    run.start(1, 2);
    EXPECT_FALSE(run.shown("Levels"));
    EXPECT_FALSE(run.shown("Canvas/ParkPanel"));
    for (const char* p : {"Canvas/ControllerPanel", "Canvas/DashboardPanel", "Canvas/OptionsPanel",
                          "Canvas/ControllerPanel/CarEnterExit", "Canvas/DoorOpenButton", "Canvas/AirButton"})
        EXPECT_TRUE(run.shown(p)) << p;
}

TEST(CarSpawners, ParkingModeCreatesTheCarAtTheParkSpawnPoint) {
    OpenWorldRun run;
    // Map 2 would mean the Forest point in open world mode; here the car must stand at the parking
    // point regardless.
    Scene& s = run.start(0, 2);
    auto cars = run.cars();
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(cars[0]->object().transform().position(), worldPos(s, "ParkSpawnPoint"));
    EXPECT_EQ(s.system<VehiclePackage>().activePlayerVehicle(), cars[0]);
    for (const char* p : {"Levels", "Canvas/ParkPanel", "Canvas/ControllerPanel"})
        EXPECT_TRUE(run.shown(p)) << p;
    for (const char* p : {"Canvas/ControllerPanel/CarEnterExit", "Canvas/DoorOpenButton", "Canvas/AirButton"})
        EXPECT_FALSE(run.shown(p)) << p;
}

TEST(CarSpawners, OutOfRangeModeOrMapCreatesNoCarAndTheSceneRuns) {
    // The first two have a valid mode with a map past either end of the three points; the last has
    // a valid map with an unknown mode.
    const struct { int ispark, map; } cases[] = {{1, 7}, {1, -1}, {2, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "ispark " << c.ispark << " map " << c.map);
        OpenWorldRun run;
        run.start(c.ispark, c.map);
        EXPECT_TRUE(run.cars().empty());
        run.t.seconds(1);
        EXPECT_EQ(run.t.scene().name(), "OpenWorldMap");
    }
    // Any other "ispark" leaves the authored visibility alone.
    OpenWorldRun run;
    run.start(2, 0);
    // Open world mode hides ParkPanel and parking mode hides AirButton, so seeing both on shows
    // that neither mode was applied.
    EXPECT_TRUE(run.shown("Canvas/ParkPanel"));
    EXPECT_TRUE(run.shown("Canvas/AirButton"));
}

TEST(CarSpawners, StoredCarIndexOutsideTheTemplatesCreatesCarZeroAndLogs) {
    // With two templates the valid indexes are 0 and 1, so 2 is the first one past the end.
    for (int stored : {2, 99, -1}) {
        SCOPED_TRACE(stored);
        OpenWorldRun run;
        run.start(1, 0, stored);
        auto cars = run.cars();
        ASSERT_EQ(cars.size(), 1u);
        EXPECT_EQ(cars[0]->object().name(), "TestCoupe");
        EXPECT_TRUE(run.t.log.contains("stored car index " + std::to_string(stored)));
    }
}

TEST(CarSpawners, CarSpawnCreatesTheSelectedCarAtItsOwnPoseWithoutConditions) {
    FlowAssets files;
    TestWorld t(nullptr, files.root());
    t.store->setInt("ispark", 5);
    t.store->setInt("SelectedPlayerCarIndex", 1);
    Scene& s = t.emptyScene();
    Object& spawner = s.createObject("Spawner");
    // The pose is set before CarSpawn is added, since the car is expected right after the add,
    // with no frame run in between.
    spawner.transform().setPose({3, 0.5f, -4}, eulerDegrees({0, 90, 0}));
    auto& spawn = spawner.add<CarSpawn>();
    EXPECT_EQ(spawn.index, 1);
    auto cars = s.findAll<Vehicle>(true);
    ASSERT_EQ(cars.size(), 1u);
    EXPECT_EQ(cars[0]->object().name(), "TestPickup");
    EXPECT_EQ(cars[0]->object().transform().position(), glm::vec3(3, 0.5f, -4));
    EXPECT_EQ(s.system<VehiclePackage>().activePlayerVehicle(), cars[0]);
}

TEST(CarSpawners, OpenWorldForbidsAutomaticControlSchemeSwitching) {
    OpenWorldRun run;
    run.start(1, 0);
    auto* input = run.t.scene().findFirst<PlayerInput>();
    ASSERT_NE(input, nullptr);
    EXPECT_TRUE(input->neverAutoSwitchControlSchemes);
}

} // namespace
} // namespace kerbside::test
