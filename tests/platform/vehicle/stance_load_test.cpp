// Loading a stored stance: a missing key keeps the car's value, and the scene's vehicle
// settings load the stored stance when a car newly becomes the player vehicle.

#include "platform/vehicle/stance_store.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/vehicle/vehicle_settings.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// GoogleTest constructs a new fixture for each test, so every test starts with its own TestWorld
// and store, and keys written by one test cannot reach another.
class StanceLoadTest : public ::testing::Test {
protected:
    // The object name matters because it is the prefix of the stored keys. The values are camber,
    // offset, suspension distance, spring and damper, in that order. The axles differ only in
    // camber, -1 against -1.5.
    Vehicle& car(const std::string& name) {
        Vehicle& v = tw.scene().createObject(name).add<Vehicle>();
        v.front = {-1.0f, 0.0f, 0.2f, 35000.0f, 3500.0f};
        v.rear = {-1.5f, 0.0f, 0.2f, 35000.0f, 3500.0f};
        return v;
    }
    // Tests that never call this cover a scene with no VehicleSettings object at all.
    void settings(bool load) {
        tw.scene().createObject("VehicleSettings").add<VehicleSettings>().loadStoredCustomization =
            load;
    }
    VehiclePackage& package() { return tw.scene().system<VehiclePackage>(); }

    // Must stay declared before `scene`: members initialise in declaration order, and `scene` is
    // made from this world.
    test::TestWorld tw;
    Scene& scene = tw.emptyScene("OpenWorldMap");
};

TEST_F(StanceLoadTest, MissingKeysKeepTheCurrentValues) {
    Vehicle& v = car("Car_Coupe");
    tw.store->setFloat("Car_Coupe_FrontCamber", -4.0f);
    tw.store->setFloat("Car_Coupe_RearSuspensionsDamper", 2000.0f);
    // Another car's key, which must not leak in: the rear camber is expected to stay at the -1.5
    // set by car().
    tw.store->setFloat("Car_Other_RearCamber", -9.0f);
    loadStance(v, *tw.store);
    EXPECT_FLOAT_EQ(v.front.camber, -4.0f);
    EXPECT_FLOAT_EQ(v.rear.damper, 2000.0f);
    EXPECT_FLOAT_EQ(v.rear.camber, -1.5f);
    EXPECT_FLOAT_EQ(v.front.suspensionDistance, 0.2f);
    EXPECT_FLOAT_EQ(v.rear.spring, 35000.0f);
}

TEST_F(StanceLoadTest, SaveWritesTheTenKeysUnderTheObjectName) {
    Vehicle& v = car("Car_Van");
    // All ten numbers differ, so a value stored under the wrong axle or field fails the comparison
    // below.
    v.front = {-1, 0.01f, 0.11f, 1001, 101};
    v.rear = {-2, 0.02f, 0.22f, 2002, 202};
    saveStance(v, *tw.store);
    const std::pair<const char*, float> expected[] = {
        {"Car_Van_FrontCamber", -1},
        {"Car_Van_RearCamber", -2},
        {"Car_Van_FrontOffset", 0.01f},
        {"Car_Van_RearOffset", 0.02f},
        {"Car_Van_FrontSuspensionsDistance", 0.11f},
        {"Car_Van_RearSuspensionsDistance", 0.22f},
        {"Car_Van_FrontSuspensionsSpring", 1001},
        {"Car_Van_RearSuspensionsSpring", 2002},
        {"Car_Van_FrontSuspensionsDamper", 101},
        {"Car_Van_RearSuspensionsDamper", 202},
    };
    // The size check catches extra keys that the loop below would not look up.
    EXPECT_EQ(tw.store->entries().size(), std::size(expected));
    // The fallback of -99 matches no expected value, so a missing key fails too.
    for (auto [key, value] : expected)
        EXPECT_FLOAT_EQ(tw.store->getFloat(key, -99), value) << key;
}

TEST_F(StanceLoadTest, SettingOnLoadsTheStanceWhenACarRegisters) {
    settings(true);
    tw.store->setFloat("Car_Coupe_FrontSuspensionsDistance", 0.05f);
    Vehicle& v = car("Car_Coupe");
    package().setActivePlayerVehicle(&v);
    // The car was built with 0.2, so 0.05 can only have come from the store.
    EXPECT_FLOAT_EQ(v.front.suspensionDistance, 0.05f);

    // Registering the same car again keeps what it has now (an unpaid change, say).
    v.front.suspensionDistance = 0.3f;
    package().setActivePlayerVehicle(&v);
    EXPECT_FLOAT_EQ(v.front.suspensionDistance, 0.3f);

    // Another car and back: the stored stance again.
    Vehicle& other = car("Car_Van");
    package().setActivePlayerVehicle(&other);
    package().setActivePlayerVehicle(&v);
    // The car still held 0.3 before this switch, so 0.05 shows a fresh load.
    EXPECT_FLOAT_EQ(v.front.suspensionDistance, 0.05f);
}

TEST_F(StanceLoadTest, SettingOffOrMissingLeavesTheCar) {
    tw.store->setFloat("Car_Coupe_FrontSuspensionsDistance", 0.05f);
    Vehicle& v = car("Car_Coupe");
    package().setActivePlayerVehicle(&v);
    EXPECT_FLOAT_EQ(v.front.suspensionDistance, 0.2f);
    // The second case has the settings object present but switched off. Clearing the active car
    // first makes `v` newly active again; registering it twice running would skip loading whatever
    // the setting.
    settings(false);
    package().setActivePlayerVehicle(nullptr);
    package().setActivePlayerVehicle(&v);
    EXPECT_FLOAT_EQ(v.front.suspensionDistance, 0.2f);
}

TEST_F(StanceLoadTest, DestroyedPlayerVehicleIsForgotten) {
    Vehicle& v = car("Car_Coupe");
    package().setActivePlayerVehicle(&v);
    scene.destroy(v.object());
    // Checked before any frame runs, then again after two, so forgetting the car does not depend
    // on a later update.
    EXPECT_EQ(package().activePlayerVehicle(), nullptr);
    tw.frames(2);
    EXPECT_EQ(package().activePlayerVehicle(), nullptr);
}

TEST_F(StanceLoadTest, TemplateCarOutsideTheListIsNull) {
    EXPECT_EQ(package().templateCar(-1), nullptr);
    // Valid indices run from 0 to the count minus one, so the count itself is the first one past
    // the end.
    EXPECT_EQ(package().templateCar(package().templateCount()), nullptr);
    EXPECT_TRUE(tw.log.contains("no car template at index -1"));
}

} // namespace
} // namespace kerbside
