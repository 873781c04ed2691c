// The driver in every car template holds the steering wheel with both hands as it turns,
// and leans with the steering.

#include "driving/PlayerAnimation.h"
#include "platform/physics/physics_fixture.h"
#include "platform/vehicle/steering_wheel.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kerbside::test {
namespace {

// Takes every car template in turn and compares the animator's hands with the two grip objects at
// three steering positions. A new template needs the driver, both grips and a wheel at
// DriverKit/SteeringWheel to pass.
TEST(PlayerAnimation, HandsStayOnTheTurningWheelInEveryCar) {
    TestWorld t;
    Scene& s = t.emptyScene();
    ground(s, 400.0f);
    auto& package = s.system<VehiclePackage>();
    ASSERT_GT(package.templateCount(), 0);
    for (int i = 0; i < package.templateCount(); ++i) {
        SCOPED_TRACE(i);
        Object* car =
            package.createCar(i, {i * 10.0f, 0.5f, 0}, glm::quat(1, 0, 0, 0), {false, true, true});
        ASSERT_NE(car, nullptr);
        auto* anim = car->getInChildren<PlayerAnimation>();
        ASSERT_NE(anim, nullptr);
        ASSERT_TRUE(anim->animator && anim->rightHandObj && anim->leftHandObj);
        Object* wheel = car->find("DriverKit/SteeringWheel");
        ASSERT_NE(wheel, nullptr);
        const float turn = wheel->get<SteeringWheel>()->turnAngle;
        // Straight, full one way, then half the other way on the same car, so the hands have to
        // follow a wheel that moves between positions.
        for (float steer : {0.0f, 1.0f, -0.5f}) {
            SCOPED_TRACE(steer);
            car->get<Vehicle>()->controlInput = DrivingInput{0, 0, steer, 0};
            // Gives the input a few frames to reach the animator, the wheel and the hands before
            // they are read.
            t.frames(3);
            EXPECT_NEAR(anim->animator->getFloat("Steer"), steer, 1e-4f);
            // The wheel turns against the sign of the steering, so its angle plus turn * steer
            // should be a whole number of turns. std::remainder folds that to near zero: a turn of
            // 90 at full steering reads 270, and 270 + 90 = 360 gives 0.
            EXPECT_NEAR(
                std::remainder(wheel->transform().localEulerAngles().z + turn * steer, 360.0f),
                0.0f, 0.5f);
            Object* right = anim->animator->rightHand;
            Object* left = anim->animator->leftHand;
            EXPECT_LT(glm::distance(right->transform().position(),
                                    anim->rightHandObj->transform().position()),
                      0.01f);
            EXPECT_LT(glm::distance(left->transform().position(),
                                    anim->leftHandObj->transform().position()),
                      0.01f);
        }
        // Removes this car before the next template is created.
        s.destroy(*car);
    }
}

} // namespace
} // namespace kerbside::test
