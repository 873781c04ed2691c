// Driving slowly with on/off pedals, on every car template at the fixed step: off the pedals a
// crawling car stops within a car's length and stays put, a brake held at a standstill waits
// before it reverses, the handbrake stops a parking-speed car short, and the wheel still
// reaches full lock quickly at walking pace.

#include "platform/physics/physics_fixture.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace kerbside::test {
namespace {

struct SlowCar {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& floor = ground(s, 1000.0f);
    Object* car = nullptr;
    Vehicle* v = nullptr;
    // One physics step a frame, so each frame's speed change is one step's.
    float dt = 0.0f;

    explicit SlowCar(int index) {
        car = s.system<VehiclePackage>().createCar(index, {0, 0.5f, 0}, glm::quat(1, 0, 0, 0),
                                                   {false, true, true});
        if (car) v = car->get<Vehicle>();
        dt = t.world.time().fixedDeltaTime;
        t.seconds(1.0);
    }
    // One step with keys: each pedal fully on or off.
    void drive(bool throttle, bool brake, float steer = 0.0f, bool handbrake = false) {
        DrivingInput in{throttle ? 1.0f : 0.0f, brake ? 1.0f : 0.0f, steer,
                        handbrake ? 1.0f : 0.0f};
        in.steerDigital = true;
        v->controlInput = in;
        t.frames(1, dt);
    }
    // Up to just past `kmh` on the throttle, then one step off it.
    bool speedUpTo(float kmh) {
        for (int i = 0; i < 1000; ++i) {
            if (v->speedKmh() >= kmh) return true;
            drive(true, false);
        }
        return false;
    }
    glm::vec3 at() const { return car->transform().position(); }
    // Along the car's heading (+Z) from where it started.
    float forwardOf(glm::vec3 from) const { return at().z - from.z; }
};

int templateCount() {
    TestWorld probe;
    return probe.emptyScene().system<VehiclePackage>().templateCount();
}

TEST(LowSpeedControl, EveryCarStopsHoldsAndReversesOnlyWhenAsked) {
    ASSERT_GT(templateCount(), 0);
    for (int i = 0; i < templateCount(); ++i) {
        SlowCar probe(i);
        ASSERT_NE(probe.v, nullptr);
        SCOPED_TRACE(probe.car->name());

        // Off the pedals from 5 and 10 km/h: at rest within 2 m, measured from the moment the
        // car is at that speed, and still there two seconds later.
        for (float from : {5.0f, 10.0f}) {
            SCOPED_TRACE(from);
            SlowCar f(i);
            ASSERT_TRUE(f.speedUpTo(from + 3.0f));
            while (f.v->speedKmh() > from)
                f.drive(false, false);
            glm::vec3 start = f.at();
            for (int k = 0; k < 300 && f.v->speedKmh() > 0.05f; ++k)
                f.drive(false, false);
            EXPECT_LT(f.v->speedKmh(), 0.05f);
            EXPECT_LT(glm::length(f.at() - start), 2.0f);
            glm::vec3 rest = f.at();
            for (int k = 0; k < 100; ++k)
                f.drive(false, false);
            EXPECT_LT(glm::length(f.at() - rest), 0.01f) << "creeps at rest";
        }

        // The brake held at a standstill: nothing moves for 0.3 s, then reverse engages and
        // the car backs away. The same from a brake that has just stopped the car.
        for (bool rolling : {false, true}) {
            SCOPED_TRACE(rolling ? "braked to rest from 5 km/h" : "standing");
            SlowCar f(i);
            if (rolling) {
                ASSERT_TRUE(f.speedUpTo(5.0f));
                // Stopped as the dashboard reads it.
                while (f.v->speedKmh() >= 0.5f)
                    f.drive(false, true);
            }
            glm::vec3 start = f.at();
            float backMost = 0.0f;
            for (int k = 0; k < int(std::round(0.3f / f.dt)); ++k) {
                f.drive(false, true);
                backMost = std::min(backMost, f.forwardOf(start));
                EXPECT_EQ(f.v->gear(), 1);
            }
            EXPECT_GT(backMost, -0.005f);
            for (int k = 0; k < int(1.0f / f.dt); ++k)
                f.drive(false, true);
            EXPECT_EQ(f.v->gear(), -1);
            EXPECT_LT(f.forwardOf(start), -0.3f);
        }

        // The handbrake from 15 km/h, off the throttle: at rest within 3 m.
        {
            SlowCar f(i);
            ASSERT_TRUE(f.speedUpTo(15.0f));
            glm::vec3 start = f.at();
            for (int k = 0; k < 300 && f.v->speedKmh() > 0.05f; ++k)
                f.drive(false, false, 0.0f, true);
            EXPECT_LT(f.v->speedKmh(), 0.05f);
            EXPECT_LT(glm::length(f.at() - start), 3.0f);
        }

        // Full lock from the keys at walking pace in about 0.3 s.
        {
            SlowCar f(i);
            ASSERT_TRUE(f.speedUpTo(5.0f));
            float seconds = 0.0f;
            while (f.v->steerAngle() < 0.98f * Vehicle::steerLockAt(f.v->speedKmh()) &&
                   seconds < 2.0f) {
                f.drive(f.v->speedKmh() < 5.0f, false, 1.0f);
                seconds += f.dt;
            }
            EXPECT_GT(seconds, 0.2f);
            EXPECT_LT(seconds, 0.4f);
        }
    }
}

// The slowing comes on over a moment as the car crawls, not in one step: the deceleration
// from one physics step to the next changes by little all the way down to a standstill.
TEST(LowSpeedControl, SlowingRisesWithoutAJolt) {
    for (int i = 0; i < templateCount(); ++i) {
        SlowCar f(i);
        SCOPED_TRACE(f.car->name());
        ASSERT_TRUE(f.speedUpTo(20.0f));
        f.drive(false, false);
        float last = f.v->speedKmh() / 3.6f;
        float lastDecel = std::nanf("");
        float biggestChange = 0.0f, strongest = 0.0f;
        for (int k = 0; k < 1000 && f.v->speedKmh() > 1.0f; ++k) {
            f.drive(false, false);
            float now = f.v->speedKmh() / 3.6f;
            float decel = (last - now) / f.dt;
            if (!std::isnan(lastDecel))
                biggestChange = std::max(biggestChange, std::abs(decel - lastDecel));
            strongest = std::max(strongest, decel);
            last = now;
            lastDecel = decel;
        }
        EXPECT_GT(strongest, 3.0f); // the hold did come on
        EXPECT_LT(biggestChange, 0.6f);
    }
}

// A pedal part-way down still drives in proportion: a light throttle creeps on slowly, a
// full one pulls away much faster.
TEST(LowSpeedControl, AnaloguePedalsKeepTheirProportion) {
    auto speedAfterOneSecond = [](float throttle) {
        SlowCar f(0);
        for (int k = 0; k < int(1.0f / f.dt); ++k) {
            f.v->controlInput = DrivingInput{throttle, 0, 0, 0};
            f.t.frames(1, f.dt);
        }
        return f.v->speedKmh();
    };
    float light = speedAfterOneSecond(0.15f);
    float full = speedAfterOneSecond(1.0f);
    EXPECT_GT(light, 1.0f);
    EXPECT_GT(full, 3.0f * light);
}

} // namespace
} // namespace kerbside::test
