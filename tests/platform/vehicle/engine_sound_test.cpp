// The engine note plays while the player's car's engine turns and stops when the engine is
// switched off or the tank runs dry.
#include "platform/vehicle/engine_sound.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

TEST(EngineSound, PlaysWhileTheEngineTurnsAndFallsSilentWhenTheTankIsDry) {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& o = s.createObject("EngineSound");
    auto& source = o.add<AudioSource>();
    source.playOnAwake = false;
    source.loop = true;
    source.clip = t.assets.get<AudioClip>("audio/engine_loop.wav");
    ASSERT_NE(source.clip, nullptr);
    o.add<EngineSound>();
    t.frames(1);
    EXPECT_FALSE(source.isPlaying()); // no car yet

    Vehicle& car = s.createObject("Car").add<Vehicle>();
    car.engineRunning = true;
    s.system<VehiclePackage>().setActivePlayerVehicle(&car);
    struct Step {
        float tank;
        bool running, playing;
    } steps[] = {{10, true, true}, {0, true, false}, {5, true, true}, {5, false, false}};
    for (const Step& step : steps) {
        car.fuelTank = step.tank;
        car.engineRunning = step.running;
        t.frames(1);
        EXPECT_EQ(source.isPlaying(), step.playing) << step.tank << " " << step.running;
    }
}

} // namespace
} // namespace kerbside::test
