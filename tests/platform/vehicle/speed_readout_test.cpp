// A speed label follows the player car (the driving scenes' dashboard has its own readout now;
// the label stays for scenes that want a plain one).

#include "platform/physics/physics_fixture.h"
#include "platform/ui/text.h"
#include "platform/vehicle/speed_readout.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kerbside {
namespace {

TEST(SpeedReadout, ShowsThePlayerCarsSpeedInWholeKilometresPerHour) {
    test::TestWorld w;
    Scene& s = w.emptyScene();
    test::ground(s, 4000.0f);
    Object& carObject = test::spawnTestCar(s, {0, 0.1f, 0});
    s.system<VehiclePackage>().setActivePlayerVehicle(carObject.get<Vehicle>());
    Object& speed = s.createObject("Speed");
    Text* label = &speed.add<Text>();
    speed.add<SpeedReadout>();
    w.seconds(1.0);
    EXPECT_EQ(label->text, "0 km/h");

    w.platform.input.driving().throttle = 1.0f;
    w.seconds(3.0);
    Vehicle* car = s.system<VehiclePackage>().activePlayerVehicle();
    ASSERT_NE(car, nullptr);
    ASSERT_GT(car->speedKmh(), 10.0f);
    EXPECT_EQ(label->text, std::to_string(std::lround(car->speedKmh())) + " km/h");
}

} // namespace
} // namespace kerbside
