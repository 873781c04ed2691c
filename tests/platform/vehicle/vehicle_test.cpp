/*
 * Drives a test car through a simulated world with fixed inputs and checks speeds, distances, fuel
 * and heat, largely against bands rather than exact traces. Apart from the last test, which builds
 * bare cars lacking a body or wheels, the tests start from a CarFixture that has already settled,
 * write a driving input, step time and read the vehicle, its rigid body and its wheels. A driving
 * input lists throttle, brake and steering first, with positive steering to the right. Runs that
 * must be compared use a fresh fixture each, so no speed, fuel or heat carries over between them.
 */
#include "platform/physics/physics_fixture.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/vehicle/wheel.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

// The members depend on their order: the scene comes from the world, the car from the scene, and
// the two components from the car. The references point into this fixture's own world, so they are
// valid only as long as it lives.
struct CarFixture {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& floor = ground(s, 4000.0f);
    Object& car = spawnTestCar(s, {0, 0.1f, 0});
    Vehicle& v = *car.get<Vehicle>();
    RigidBody& body = *car.get<RigidBody>();

    CarFixture() { t.seconds(1.0); } // settle on the springs

    // The input stays set after the call returns. Tests that go on stepping the world directly
    // still have the same pedals down, as the slide and kinematic tests need.
    void hold(DrivingInput in, double seconds) {
        v.controlInput = in;
        t.seconds(seconds);
    }
    // Seconds of full throttle from a standstill to a speed, or -1.
    double timeTo(float kmh, double limit = 30.0) {
        // The time returned is that at the start of the step that reached the speed, so it is one
        // step short of the time simulated. The throttle stays down afterwards.
        v.controlInput = DrivingInput{1, 0, 0, 0};
        for (double at = 0; at < limit; at += TestWorld::step) {
            t.frames(1);
            if (v.speedKmh() >= kmh) return at;
        }
        return -1;
    }
    // Signed, so reversing reads negative, and sideways sliding is left out.
    float forwardSpeed() const { return glm::dot(body.velocity(), car.transform().forward()); }
};

// One car goes through all the phases, each starting from the speed and gear the previous one
// left, so they cannot be reordered or run apart.
TEST(Vehicle, AcceleratesShiftsRespectsTopSpeedStopsAndReverses) {
    CarFixture f;
    EXPECT_NEAR(f.car.transform().position().y, 0.0f, 0.05f); // resting on its wheels
    EXPECT_TRUE(f.car.find("WheelFL")->get<Wheel>()->isGrounded());
    float fuel = f.v.fuelTank;

    double to100 = f.timeTo(100.0f);
    // This lower bound also catches the -1 that timeTo gives when the speed is not reached, which
    // the upper bound alone would let through.
    EXPECT_GT(to100, 6.5);
    EXPECT_LT(to100, 9.5);
    EXPECT_GE(f.v.gear(), 2);
    EXPECT_GT(f.v.engineRpm(), 2000.0f);
    EXPECT_LT(f.v.fuelTank, fuel);

    f.v.setMaxSpeed(120.0f);
    f.hold({1, 0, 0, 0}, 15.0);
    EXPECT_NEAR(f.v.speedKmh(), 120.0f, 2.0f);
    EXPECT_NEAR(f.car.transform().position().x, 0.0f, 0.1f); // straight on

    // Full brake from 120 km/h: a firm stop, ABS at work on the way.
    float z0 = f.car.transform().position().z;
    f.v.controlInput = {0, 1, 0, 0};
    bool abs = false;
    double stopping = 0;
    // Ten simulated seconds bound the loop, so a car that does not stop fails the check on
    // stopping time instead of hanging the test.
    while (f.forwardSpeed() > 0.1f && stopping < 10) {
        f.t.frames(1);
        stopping += TestWorld::step;
        // Latched, because the flag describes the current moment only and may be off again by the
        // time the car stands.
        abs = abs || f.v.absActive;
    }
    EXPECT_LT(stopping, 4.0);
    // 120 km/h is 33.3 m/s, so stopping in 65 m takes an average of 33.3² / (2 × 65), about 8.5
    // m/s².
    EXPECT_LT(f.car.transform().position().z - z0, 65.0f);
    EXPECT_TRUE(abs);

    // Still braking at a standstill: reverse.
    f.hold({0, 1, 0, 0}, 2.0);
    EXPECT_EQ(f.v.gear(), -1);
    EXPECT_EQ(f.v.direction(), -1);
    EXPECT_LT(f.forwardSpeed(), -2.0f);
    // Throttle brakes the reverse and then drives forward again.
    f.hold({1, 0, 0, 0}, 3.0);
    EXPECT_GE(f.v.gear(), 1);
    EXPECT_GT(f.forwardSpeed(), 2.0f);
}

TEST(Vehicle, MoreTorqueReachesFiftySooner) {
    // High enough that the first torque has nothing to beat; each later one must improve on the
    // one before.
    double previous = 1e9;
    for (float torque : {200.0f, 350.0f, 600.0f}) {
        SCOPED_TRACE(torque);
        CarFixture f;
        f.v.setMaxEngineTorque(torque);
        double t = f.timeTo(50.0f);
        // A timeout of -1 would count as sooner than any earlier time, so it has to end the test
        // here.
        ASSERT_GT(t, 0.0);
        EXPECT_LT(t, previous);
        previous = t;
    }
}

// Degrees a wheel is turned to the right, from its axle (spin does not move the axle).
float steerAngle(Object& wheel) {
    // The local rotation leaves the car's own heading out. Turned 30 degrees to the right, the
    // axle is (0.87, 0, -0.5), and atan2(0.5, 0.87) gives back +30; the minus on z makes right
    // positive.
    glm::vec3 axle = wheel.transform().localRotation() * glm::vec3(1, 0, 0);
    return glm::degrees(std::atan2(-axle.z, axle.x));
}

TEST(Vehicle, SteersRightAndNarrowsTheLockAtSpeed) {
    CarFixture f;
    f.hold({0.4f, 0, 1, 0}, 3.0);
    EXPECT_GT(f.car.transform().position().x, 1.0f);
    float yaw = f.car.transform().yaw();
    EXPECT_GT(yaw, 20.0f);
    // Keeps a left turn from passing where the yaw reads as a large positive angle, such as 340
    // for 20 degrees to the left.
    EXPECT_LT(yaw, 180.0f);
    float slowLock = steerAngle(*f.car.find("WheelFL"));

    CarFixture fast;
    fast.hold({1, 0, 0, 0}, 8.0);
    // Only half a second of steering, so the angle is read while the car is still fast.
    fast.hold({1, 0, 1, 0}, 0.5);
    float fastLock = steerAngle(*fast.car.find("WheelFL"));
    // Makes the ratio below meaningful: with a slow lock of 30 degrees, the fast one must stay
    // under 18.
    EXPECT_GT(slowLock, 25.0f);
    EXPECT_LT(fastLock, slowLock * 0.6f);
    // An up component of 0.95 allows a lean of about 18 degrees.
    EXPECT_GT(fast.car.transform().up().y, 0.95f); // no roll-over at speed
}

TEST(Vehicle, FuelBurnsWithThrottleAndAnEmptyTankGivesNoDrive) {
    CarFixture f;
    // Little enough to run out early in the five seconds, before the car gains real speed.
    f.v.fuelTank = 0.01f;
    f.hold({1, 0, 0, 0}, 5.0);
    EXPECT_EQ(f.v.fuelTank, 0.0f); // never below empty
    EXPECT_LT(f.v.speedKmh(), 3.0f);
    // Dry: the engine stalls (no revs, no note) until the tank is filled.
    EXPECT_FALSE(f.v.engineTurning());
    EXPECT_EQ(f.v.engineRpm(), 0.0f);
    f.v.fuelTank = 20.0f;
    // Filling the tank is enough to bring the engine back; nothing else is switched on in between.
    f.hold({1, 0, 0, 0}, 2.0);
    EXPECT_GT(f.v.speedKmh(), 10.0f);

    CarFixture idle;
    float before = idle.v.fuelTank;
    idle.hold({}, 5.0);
    float idleUse = before - idle.v.fuelTank;
    EXPECT_GT(idleUse, 0.0f);
    idle.hold({1, 0, 0, 0}, 5.0);
    // The same car idled first, so its idle use is taken off the total. What remains is five
    // seconds at full throttle, set against five seconds of idling.
    EXPECT_GT(before - idle.v.fuelTank - idleUse, idleUse * 10.0f);

    CarFixture off;
    // A full throttle with the engine switched off must leave the gearbox in neutral, gear 0,
    // whatever the tank holds.
    off.v.engineRunning = false;
    off.hold({1, 0, 0, 0}, 3.0);
    EXPECT_LT(off.v.speedKmh(), 0.5f);
    EXPECT_EQ(off.v.gear(), 0);
    EXPECT_EQ(off.v.engineRpm(), 0.0f);
}

TEST(Vehicle, EspLightsInASlideAndTakesItOut) {
    // Indexed by the bool of the loop: 0 holds the slide without ESP, 1 the slide with it.
    float slideLeft[2];
    for (bool esp : {false, true}) {
        SCOPED_TRACE(esp);
        CarFixture f;
        f.v.espEnabled = esp;
        f.hold({1, 0, 0, 0}, 5.0);
        // Thrown sideways at speed, pedal still down.
        glm::vec3 right = f.car.transform().right();
        f.body.setVelocity(f.body.velocity() + right * 7.0f);
        f.t.frames(2);
        // Expected in both runs: the flag reports the slide even when espEnabled is false, and
        // only the correction depends on that setting.
        EXPECT_TRUE(f.v.espActive);
        f.t.seconds(0.5);
        // The right axis is read again because the car may have turned during the half second.
        slideLeft[esp] = std::abs(glm::dot(f.body.velocity(), f.car.transform().right()));
    }
    EXPECT_LT(slideLeft[1], slideLeft[0] * 0.7f);
}

TEST(Vehicle, EngineHeatRisesWithRevsAndFallsAtIdle) {
    CarFixture f;
    f.hold({}, 60.0); // warm at idle
    float idle = f.v.engineHeat;
    EXPECT_GT(idle, 70.0f);
    f.v.setMaxSpeed(60.0f); // held high in the revs of a low gear
    f.hold({1, 0, 0, 0}, 30.0);
    float hot = f.v.engineHeat;
    // Heat is compared with the car's own earlier reading, so the test fixes the direction and
    // size of the change, not a final temperature.
    EXPECT_GT(hot, idle + 5.0f);
    f.hold({}, 30.0);
    EXPECT_LT(f.v.engineHeat, hot - 5.0f);
}

TEST(Vehicle, StanceChangesMoveWheelsAndRideHeight) {
    CarFixture f;
    Object& fl = *f.car.find("WheelFL");
    Object& fr = *f.car.find("WheelFR");
    Object& rl = *f.car.find("WheelRL");
    // Taken before any change, since the checks below measure shifts from the spawned stance.
    float flX = fl.transform().localPosition().x;
    float rlX = rl.transform().localPosition().x;
    float height = f.car.transform().position().y;

    f.v.setFrontOffset(0.06f);
    f.v.setFrontCamber(-6.0f);
    EXPECT_FLOAT_EQ(f.v.frontOffset(), 0.06f); // read back at once, from the wheel
    EXPECT_FLOAT_EQ(fl.get<Wheel>()->camber, -6.0f);
    EXPECT_FLOAT_EQ(f.v.rearOffset(), 0.0f);
    // The setters can be read back at once, but the wheel transforms follow only when the world
    // steps.
    f.t.frames(2);
    EXPECT_NEAR(fl.transform().localPosition().x, flX - 0.06f, 1e-3f);
    // A positive offset pushes both wheels outwards, and the right wheel mirrors the left. With a
    // left wheel at -0.75, the pair ends at -0.81 and 0.81.
    EXPECT_NEAR(fr.transform().localPosition().x, -flX + 0.06f, 1e-3f);
    EXPECT_NEAR(rl.transform().localPosition().x, rlX, 1e-4f);
    // Negative camber: the tops lean in towards the car.
    EXPECT_GT(fl.transform().up().x, 0.05f);
    // Six degrees of camber tilt the up axis by sin 6°, about 0.10 sideways, so 0.05 leaves a
    // margin while still fixing the sign for each side.
    EXPECT_LT(fr.transform().up().x, -0.05f);

    f.v.setFrontSuspensionDistance(0.3f);
    f.v.setRearSuspensionDistance(0.3f);
    f.t.seconds(2.0);
    // Spring and load are unchanged, so the body rises by the added travel. The figure of 0.1
    // relies on a spawned suspension distance of 0.2.
    EXPECT_NEAR(f.car.transform().position().y, height + 0.1f, 0.02f);
    EXPECT_FLOAT_EQ(f.v.rearSuspensionDistance(), 0.3f);

    // A softer spring sags further.
    f.v.setFrontSpring(20000.0f);
    f.v.setRearSpring(20000.0f);
    f.t.seconds(2.0);
    EXPECT_LT(f.car.transform().position().y, height + 0.1f - 0.03f);
    EXPECT_FLOAT_EQ(f.v.frontSpring(), 20000.0f);
}

TEST(Vehicle, CustomizationModeHoldsTheCarStill) {
    CarFixture f;
    f.v.customizationMode = true;
    f.hold({1, 0, 1, 0}, 3.0);
    // The factor (1, 0, 1) drops the height, leaving the horizontal drift from the spawn point at
    // the origin.
    EXPECT_LT(glm::length(f.car.transform().position() * glm::vec3(1, 0, 1)), 0.05f);
    EXPECT_LT(f.v.speedKmh(), 0.2f);
}

TEST(Vehicle, AKinematicCarStandsFrozenAndDrivesOnWhenReleased) {
    CarFixture f;
    f.hold({1, 0, 0, 0}, 2.0);
    f.body.isKinematic = true;
    // Lets the switch take effect before the pose is recorded, because the comparison after the
    // next second is exact.
    f.t.frames(2);
    glm::vec3 at = f.car.transform().position();
    f.t.seconds(1.0);
    EXPECT_EQ(f.car.transform().position(), at);
    EXPECT_EQ(f.v.speedKmh(), 0.0f);

    f.body.isKinematic = false;
    // The throttle from the first hold is still set, so the car must pull away without new input.
    f.t.seconds(1.0);
    EXPECT_GT(f.car.transform().position().z, at.z + 1.0f);
}

TEST(Vehicle, ThePlayerCarReadsThePlayersInput) {
    CarFixture f;
    f.t.platform.input.driving().throttle = 1.0f;
    f.t.seconds(2.0);
    EXPECT_LT(f.v.speedKmh(), 0.5f); // not the player's car yet

    f.s.system<VehiclePackage>().setActivePlayerVehicle(&f.v);
    f.t.seconds(2.0);
    EXPECT_GT(f.v.speedKmh(), 15.0f);
    EXPECT_FLOAT_EQ(f.v.currentInput().throttle, 1.0f);

    // The player's throttle is still at 1 here, so a zero in currentInput can only come from the
    // car refusing control.
    f.v.canControl = false;
    f.t.seconds(0.1);
    EXPECT_FLOAT_EQ(f.v.currentInput().throttle, 0.0f);
}

TEST(Vehicle, NoseAndTailTriggersAndObstacleHitsReachTheCar) {
    CarFixture f;
    auto& carLog = f.car.add<ContactLog>();
    Object& spot = box(f.s, "Spot", {0, 0.5f, 30}, false, true, {3, 2, 6});
    auto& spotLog = spot.add<ContactLog>();
    // Put straight inside the trigger, so all three parts of the car enter it without having to
    // drive there.
    f.car.transform().setPosition({0, 0.0f, 30});
    f.t.frames(3);
    // The body, the nose and the tail, each heard on the car's root too.
    EXPECT_EQ(spotLog.events,
              (std::vector<std::string>{"enter TestCar", "enter Nose", "enter Tail"}));
    EXPECT_EQ(carLog.events, std::vector<std::string>(3, "enter Spot"));

    Object& wall = box(f.s, "Wall", {0, 1, 45}, false, false, {6, 2, 1});
    auto& wallLog = wall.add<ContactLog>();
    f.hold({0.6f, 0, 0, 0}, 4.0);
    // Guards the indexing below and also requires a single hit, although the throttle keeps
    // pressing the car on after the impact.
    ASSERT_EQ(wallLog.hits.size(), 1u);
    EXPECT_EQ(wallLog.hits[0].other, &f.car);
    EXPECT_TRUE(wallLog.hits[0].other->compareTag("Player"));
    EXPECT_GT(wallLog.hits[0].relativeSpeed, 3.0f);
    // The car leaves the trigger nose first, so the tail is the last part to go.
    EXPECT_EQ(spotLog.events.back(), "exit Tail");
}

TEST(Vehicle, SameInputsGiveTheSamePose) {
    // Each call builds its own world, so the exact comparison below fails if any state or timing
    // outside the inputs affects the motion.
    auto run = [] {
        CarFixture f;
        f.hold({1, 0, 0.3f, 0}, 3.0);
        f.hold({0, 1, -0.5f, 1}, 2.0);
        f.hold({0.5f, 0, 1, 0}, 2.0);
        return std::make_pair(f.car.transform().position(), f.car.transform().rotation());
    };
    auto a = run();
    auto b = run();
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
    // Rules out an empty pass in which both cars simply stayed put.
    EXPECT_GT(glm::length(a.first), 10.0f);
}

} // namespace
} // namespace kerbside::test

namespace kerbside::test {
namespace {

TEST(Vehicle, ACarWithoutItsPhysicsSaysSoOnceAndStands) {
    // Without a body the missing RigidBody is reported; with one, the check gets further and
    // reports the missing wheels.
    for (bool withBody : {false, true}) {
        TestWorld t;
        Scene& s = t.emptyScene();
        Object& car = s.createObject("Bare");
        if (withBody) car.add<RigidBody>();
        auto& v = car.add<Vehicle>();
        // Everything that could drive the car is switched on, so standing still can only come from
        // the missing parts.
        v.canControl = v.engineRunning = true;
        v.controlInput.throttle = 1.0f;
        t.seconds(1.0);
        EXPECT_TRUE(t.log.contains(withBody ? "Vehicle on \"Bare\": no Wheel below the car"
                                            : "Vehicle on \"Bare\": no RigidBody"));
        // A second of stepping must add one line in total, not one per frame.
        EXPECT_EQ(t.log.lines.size(), 1u);
        EXPECT_EQ(v.speedKmh(), 0.0f);
    }
}

} // namespace
} // namespace kerbside::test
