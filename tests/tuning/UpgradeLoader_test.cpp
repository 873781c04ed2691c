// The upgrade loader: the stored levels become the player vehicle's performance in driving
// scenes only, with out-of-range levels kept inside the tables.

#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"
#include "tuning/UpgradeLoader.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// Checks that stored upgrade levels reach the player vehicle in driving scenes and leave it alone
// in the garage. Tests write levels under keys such as "Engine1", then drive builds a scene with
// car 1 as the player, adds the loader with its tables and runs one frame, after which the
// vehicle's values are compared. The levels must be stored before drive is called, because the
// loader does its work within that frame.
class UpgradeLoaderTest : public ::testing::Test {
protected:
    // The selected car 1, registered as the player, with the loader started on it.
    Vehicle& drive(const std::string& sceneName,
                   std::vector<float> engine = {300, 350, 400, 450, 500}) {
        tw.store->setInt("SelectedPlayerCarIndex", 1);
        Scene& scene = tw.emptyScene(sceneName);
        Object& car = scene.createObject("Car_Hatch");
        Vehicle& v = car.add<Vehicle>();
        // These three values occur in none of the tables, so finding one afterwards proves the
        // loader did not touch it.
        v.maxEngineTorque = 111;
        v.maxSpeed = 222;
        v.maxBrakeTorque = 333;
        scene.system<VehiclePackage>().setActivePlayerVehicle(&v);
        auto& loader = car.add<UpgradeLoader>();
        // The tables are filled after add but before the frame, which is when the loader reads
        // them.
        loader.enginePower = std::move(engine);
        loader.maxSpeed = {180, 190, 200, 210, 220};
        loader.brakeUpgrade = {3000, 3300, 3600, 3900, 4200};
        tw.frames(1);
        return v;
    }
    test::TestWorld tw;
};

TEST_F(UpgradeLoaderTest, DrivingSceneAppliesTheStoredLevels) {
    // A level is a direct index into its table: engine 3 gives 450, speed 1 gives 190 and brake 4
    // gives the last entry, 4200.
    tw.store->setInt("Engine1", 3);
    tw.store->setInt("Speed1", 1);
    tw.store->setInt("Brake1", 4);
    tw.store->setInt("Engine0", 1); // another car's level
    Vehicle& v = drive("OpenWorldMap");
    EXPECT_EQ(v.maxEngineTorque, 450);
    EXPECT_EQ(v.maxSpeed, 190);
    EXPECT_EQ(v.maxBrakeTorque, 4200);
}

TEST_F(UpgradeLoaderTest, NoLevelsGiveTheFirstEntries) {
    Vehicle& v = drive("Offroad");
    EXPECT_EQ(v.maxEngineTorque, 300);
    EXPECT_EQ(v.maxSpeed, 180);
    EXPECT_EQ(v.maxBrakeTorque, 3000);
}

TEST_F(UpgradeLoaderTest, GarageKeepsTheCarAsItIs) {
    tw.store->setInt("Engine1", 3);
    // The night garage must count as a garage too, not just the scene named MainMenu.
    Vehicle& v = drive("MainMenuNight");
    EXPECT_EQ(v.maxEngineTorque, 111);
    EXPECT_EQ(v.maxSpeed, 222);
    EXPECT_EQ(v.maxBrakeTorque, 333);
}

TEST_F(UpgradeLoaderTest, LevelsOutsideTheTableAreKeptInside) {
    struct Case {
        int stored;
        std::vector<float> table;
        float torque;
    };
    const std::vector<float> full = {300, 350, 400, 450, 500};
    // Levels are clamped to the table actually present: -1 becomes 0 and gives 300, 7 becomes 4
    // and gives 500, and 4 in a table of two becomes 1 and gives 350.
    for (const Case& c : {Case{-1, full, 300}, Case{7, full, 500}, Case{4, {300, 350}, 350},
                          Case{2147483647, full, 500}}) {
        // A new world for each case, so no vehicle or stored level carries over from the one
        // before.
        test::TestWorld fresh;
        fresh.store->setInt("Engine1", c.stored);
        fresh.store->setInt("SelectedPlayerCarIndex", 1);
        Scene& scene = fresh.emptyScene("OpenWorldMap");
        Object& car = scene.createObject("Car");
        Vehicle& v = car.add<Vehicle>();
        scene.system<VehiclePackage>().setActivePlayerVehicle(&v);
        car.add<UpgradeLoader>().enginePower = c.table;
        fresh.frames(1);
        EXPECT_EQ(v.maxEngineTorque, c.torque) << "stored " << c.stored;
    }
}

TEST_F(UpgradeLoaderTest, EmptyTableIsLoggedAndLeavesTheValue) {
    tw.store->setInt("Engine1", 2);
    // Only the engine table is empty. The speed must still be applied, so one missing table does
    // not stop the others.
    Vehicle& v = drive("OpenWorldMap", {});
    EXPECT_EQ(v.maxEngineTorque, 111);
    EXPECT_EQ(v.maxSpeed, 180);
    EXPECT_TRUE(tw.log.contains("UpgradeLoader.enginePower is empty"));
}

} // namespace
} // namespace kerbside
