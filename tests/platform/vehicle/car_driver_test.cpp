// A car with canControl off never reads the player's input: it drives with what an enabled
// CarDriver on its object gives it, and with nothing when there is none.
#include "platform/physics/physics_fixture.h"
#include "platform/vehicle/car_driver.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

class FullThrottle : public Component, public CarDriver {
public:
    int asked = 0;
    DrivingInput driveInput(const Vehicle&, float) override {
        ++asked;
        return {1, 0, 0.5f, 0};
    }
};

TEST(CarDriver, ACarThePlayerDoesNotControlTakesItsDriversInputOnly) {
    TestWorld t;
    Scene& s = t.emptyScene();
    ground(s, 1000.0f);
    Object& car = spawnTestCar(s, {0, 0.1f, 0});
    Vehicle& v = *car.get<Vehicle>();
    v.canControl = false;
    // Even as the scene's player vehicle the player's brake never reaches it.
    s.system<VehiclePackage>().setActivePlayerVehicle(&v);
    t.platform.input.driving() = {0, 1, -1, 1};
    t.seconds(1.0);
    EXPECT_EQ(v.currentInput().brake, 0.0f);
    EXPECT_EQ(v.currentInput().throttle, 0.0f);

    auto& driver = car.add<FullThrottle>();
    t.seconds(2.0);
    EXPECT_GT(driver.asked, 0);
    EXPECT_EQ(v.currentInput().throttle, 1.0f);
    EXPECT_EQ(v.currentInput().steer, 0.5f);
    EXPECT_GT(v.speedKmh(), 10.0f);

    driver.setEnabled(false);
    t.frames(3);
    EXPECT_EQ(v.currentInput().throttle, 0.0f);
}

} // namespace
} // namespace kerbside::test
