// The speed label of the driving scenes follows the player car.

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
    w.store->setInt("ispark", 1);
    w.store->setInt("SelectedMap", 1);
    Scene& s = w.load("OpenWorldMap");
    SpeedReadout* readout = s.findFirst<SpeedReadout>();
    ASSERT_NE(readout, nullptr);
    Text* label = readout->object().get<Text>();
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
