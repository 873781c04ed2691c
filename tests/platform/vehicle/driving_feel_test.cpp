// How the cars feel to drive, on the car templates at the fixed step: the steering ramp of
// keys and buttons, and coasting once the throttle is let go.

#include "platform/physics/physics_fixture.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/vehicle/wheel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kerbside::test {
namespace {

struct FeelFixture {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& floor = ground(s, 6000.0f);
    Object* car = nullptr;
    Vehicle* v = nullptr;

    explicit FeelFixture(int index) {
        car = s.system<VehiclePackage>().createCar(index, {0, 0.5f, 0}, glm::quat(1, 0, 0, 0),
                                                   {false, true, true});
        if (car) v = car->get<Vehicle>();
        t.seconds(1.0);
    }
    // Holds the throttle until the car reaches `kmh` (false when it never does).
    bool speedUpTo(float kmh, double limit = 60.0) {
        for (double at = 0; at < limit; at += TestWorld::step) {
            float now = v->speedKmh();
            v->controlInput = DrivingInput{now < kmh ? 1.0f : 0.0f, 0, 0, 0};
            t.frames(1);
            if (now >= kmh) return true;
        }
        return false;
    }
    float steerDegrees() const {
        return glm::degrees(
            std::asin(glm::clamp(car->find("WheelFL")->transform().forward().x, -1.0f, 1.0f)));
    }
};

int templateCount() {
    TestWorld probe;
    return probe.emptyScene().system<VehiclePackage>().templateCount();
}

// Keys steer out towards full lock at a rate that slows with speed and come back in about
// half the time; a stick is followed as it is, inside the same lock.
TEST(DrivingFeel, KeySteeringRampsOutAndReturnsFasterAtEverySpeed) {
    struct Case {
        float kmh;
        double outMin, outMax;
    };
    for (Case c : {Case{5, 0.22, 0.36}, Case{30, 0.36, 0.5}, Case{90, 0.62, 0.82}}) {
        FeelFixture f(0);
        SCOPED_TRACE(c.kmh);
        ASSERT_TRUE(f.speedUpTo(c.kmh));
        // Holds the speed while steering with the keys.
        auto drive = [&](float steer) {
            float now = f.v->speedKmh();
            DrivingInput in{now < c.kmh ? 0.6f : 0.0f, 0, steer, 0};
            in.steerDigital = true;
            f.v->controlInput = in;
            f.t.frames(1);
        };
        double out = 0;
        while (f.v->steerAngle() < 0.98f * Vehicle::steerLockAt(f.v->speedKmh()) && out < 3) {
            drive(1.0f);
            out += TestWorld::step;
        }
        EXPECT_GT(out, c.outMin);
        EXPECT_LT(out, c.outMax);
        EXPECT_NEAR(f.v->steerAngle(), Vehicle::steerLockAt(f.v->speedKmh()), 0.02f);
        double back = 0;
        while (f.v->steerAngle() > 0.001f && back < 3) {
            drive(0.0f);
            back += TestWorld::step;
        }
        EXPECT_NEAR(back / out, 0.45, 0.08);
        EXPECT_NEAR(f.v->steerAngle(), 0.0f, 1e-4f);

        // Half a stick: half the lock on the next step, the same narrowing with speed.
        f.v->controlInput = DrivingInput{0, 0, -0.5f, 0};
        f.t.frames(1);
        EXPECT_NEAR(f.v->steerAngle(), -0.5f * Vehicle::steerLockAt(f.v->speedKmh()), 0.01f);
    }
    EXPECT_GT(Vehicle::steerLockAt(5), 2.0f * Vehicle::steerLockAt(120));
}

TEST(DrivingFeel, CoastingFromFiftyStopsWithinAParkingFriendlyDistance) {
    for (int i = 0; i < templateCount(); ++i) {
        FeelFixture f(i);
        ASSERT_NE(f.v, nullptr);
        SCOPED_TRACE(f.car->name());
        ASSERT_TRUE(f.speedUpTo(50.0f));
        glm::vec3 from = f.car->transform().position();
        f.v->controlInput = DrivingInput{};
        double seconds = 0;
        while (f.v->speedKmh() > 0.5f && seconds < 120) {
            f.t.frames(1);
            seconds += TestWorld::step;
        }
        float metres = glm::length(f.car->transform().position() - from);
        ::testing::Test::RecordProperty("coast_" + f.car->name(), std::to_string(metres));
        EXPECT_GT(metres, 60.0f);
        EXPECT_LT(metres, 200.0f);
    }
}

} // namespace
} // namespace kerbside::test
