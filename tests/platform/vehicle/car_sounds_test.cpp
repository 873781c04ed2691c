// The tyres' squeal from wheel slip and the thump of a hit, on a template car.

#include "platform/audio/audio_source.h"
#include "platform/physics/physics_fixture.h"
#include "platform/vehicle/car_sounds.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

// Drives a template car with scripted pedals and judges its sounds by levels and play counts
// instead of by audio. The members build on one another in order, and the constructor steps half a
// second before it looks up the tyre source, which does not exist until the car has started. Each
// test then brings the car up to speed and provokes a slide or a hit.
struct SoundCar {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& floor = ground(s, 600.0f);
    Object* car = s.system<VehiclePackage>().createCar(0, {0, 0.5f, 0}, glm::quat(1, 0, 0, 0),
                                                       {false, true, true});
    Vehicle& v = *car->get<Vehicle>();
    CarSounds& sounds = *car->get<CarSounds>();
    AudioSource* source = nullptr; // made when the car starts

    SoundCar() {
        t.seconds(0.5);
        source = car->find("TyreSounds")->get<AudioSource>();
    }
    AudioSource& tyres() { return *source; }
    // Gives up after 1800 frames, so a car that cannot reach the speed ends the loop instead of
    // hanging the test. The throttle stays on afterwards until the caller sets another input.
    void speedUpTo(float kmh) {
        for (int i = 0; i < 60 * 30 && v.speedKmh() < kmh; ++i) {
            v.controlInput = DrivingInput{1, 0, 0, 0};
            t.frames(1);
        }
    }
};

TEST(CarSounds, TyresSquealOnlyWhileTheySlide) {
    SoundCar c;
    c.speedUpTo(60.0f);
    EXPECT_EQ(c.sounds.squealLevel(), 0.0f); // gripping under power in a straight line
    EXPECT_FALSE(c.tyres().isPlaying());
    // A handbrake turn: the rear tyres let go.
    c.v.controlInput = DrivingInput{0, 0, 1, 1};
    // The squeal may rise and fade within the second, so the peak is kept.
    float loudest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        c.t.frames(1);
        loudest = std::max(loudest, c.sounds.squealLevel());
    }
    EXPECT_GT(loudest, 0.2f);
    // One start for the whole slide: the sound must not restart with each frame.
    EXPECT_EQ(c.tyres().playCount(), 1);
    c.v.controlInput = DrivingInput{0, 1, 0, 0};
    c.t.seconds(5.0);
    EXPECT_EQ(c.sounds.squealLevel(), 0.0f);
    EXPECT_FALSE(c.tyres().isPlaying());
}

TEST(CarSounds, AHarderHitThumpsLouder) {
    float previous = 0.0f;
    for (float kmh : {12.0f, 40.0f}) {
        SoundCar c;
        box(c.s, "Wall", {0, 1.5f, 30.0f}, false, false, {20, 3, 1});
        c.speedUpTo(kmh);
        // Counted after speeding up, so only the hit's own sound is measured.
        int shots = c.tyres().oneShotCount();
        for (int i = 0; i < 60 * 10 && c.tyres().oneShotCount() == shots; ++i) {
            // Throttle goes on below the target and off at or above it, which holds the car near
            // the speed being tested until it hits.
            c.v.controlInput = DrivingInput{c.v.speedKmh() < kmh ? 1.0f : 0.0f, 0, 0, 0};
            c.t.frames(1);
        }
        EXPECT_EQ(c.tyres().oneShotCount(), shots + 1) << kmh;
        // previous starts at 0, so the 12 km/h hit must be audible and the 40 km/h one louder
        // still.
        EXPECT_GT(c.sounds.lastThump(), previous) << kmh;
        previous = c.sounds.lastThump();
    }
}

} // namespace
} // namespace kerbside::test
