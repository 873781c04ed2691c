// What the garage sells shows on the road: a paid lowered stance lowers the car in the open
// world, and a higher engine level pulls harder.

#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/vehicle/wheel.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

constexpr const char* panel = "Canvas/SelectCarPanel/ModCarPanel/StancePanel";

struct Road {
    test::TestWorld tw;

    // The free coupe in the open world at Sunset, settled on its springs (a car lowered
    // near its bump stops takes a few seconds to rise from the drop).
    Vehicle& drive() {
        tw.store->setInt("ispark", 1);
        tw.store->setInt("SelectedMap", 0);
        tw.load("OpenWorldMap");
        tw.seconds(5.0);
        Vehicle* v = tw.scene().system<VehiclePackage>().activePlayerVehicle();
        EXPECT_NE(v, nullptr);
        return *v;
    }
    // Garage: both axles lowered to a suspension distance, paid for.
    void buyStance(float distance) {
        tw.store->setInt("Startgame", 1);
        tw.load("MainMenu");
        tw.frames(1);
        click("StanceButton");
        tw.frames(1);
        for (const char* name : {"FrontSuspension", "RearSuspension"}) {
            Object* o = tw.scene().findByPath(std::string(panel) + "/Menu/" + name);
            ASSERT_NE(o, nullptr) << name;
            o->get<Slider>()->setValue(distance);
        }
        click("Menu/BuyButton");
        ASSERT_FLOAT_EQ(tw.store->getFloat("Car_Coupe_FrontSuspensionsDistance"), distance);
    }
    void click(const std::string& path) {
        Object* o = tw.scene().findByPath(std::string(panel) + "/" + path);
        ASSERT_NE(o, nullptr) << path;
        ASSERT_TRUE(o->get<Button>()->click()) << path;
    }
    // Seconds of the player's full throttle from a standstill to a speed, or -1.
    double timeTo(Vehicle& v, float kmh) {
        tw.platform.input.driving().throttle = 1.0f;
        for (double at = 0; at < 30.0; at += test::TestWorld::step) {
            tw.frames(1);
            if (v.speedKmh() >= kmh) return at;
        }
        return -1;
    }
};

TEST(TunedCarOnTheRoad, PaidLoweredStanceLowersTheRideHeight) {
    Road factory;
    Vehicle& standard = factory.drive();
    const float standardHeight = standard.object().transform().position().y;

    Road lowered;
    lowered.buyStance(0.1f);
    Vehicle& low = lowered.drive();
    EXPECT_FLOAT_EQ(low.frontSuspensionDistance(), 0.1f);
    EXPECT_FLOAT_EQ(low.rearSuspensionDistance(), 0.1f);
    // A tenth of a metre less travel, a tenth of a metre lower; still on its wheels.
    EXPECT_NEAR(low.object().transform().position().y, standardHeight - 0.1f, 0.02f);
    for (Wheel* w : low.object().getAllInChildren<Wheel>())
        EXPECT_TRUE(w->isGrounded()) << w->object().name();
    EXPECT_GT(low.object().transform().up().y, 0.999f);
}

TEST(TunedCarOnTheRoad, EngineLevelThreeAcceleratesFasterThanLevelZero) {
    double seconds[2] = {};
    for (int i = 0; i < 2; ++i) {
        Road road;
        road.tw.store->setInt("Engine0", i == 0 ? 0 : 3);
        Vehicle& v = road.drive();
        EXPECT_FLOAT_EQ(v.maxEngineTorque, i == 0 ? 320.0f : 448.0f);
        seconds[i] = road.timeTo(v, 80.0f);
        ASSERT_GT(seconds[i], 0.0);
    }
    EXPECT_LT(seconds[1], seconds[0] * 0.85);
}

} // namespace
} // namespace kerbside
