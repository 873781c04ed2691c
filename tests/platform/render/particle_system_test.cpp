// Particle effects simulated headless in game time.
#include "platform/render/particle_system.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// Playback on awake is off so that each test picks the moment emission starts.
ParticleSystem& makeSparks(Scene& scene, const char* name) {
    auto& ps = scene.createObject(name).add<ParticleSystem>();
    ps.playOnAwake = false;
    ps.emissionRate = 60.0f;
    ps.startLifetime = 0.5f;
    ps.burstCount = 5;
    return ps;
}

TEST(ParticleSystem, PlayEmitsStopLetsParticlesDie) {
    test::TestWorld w;
    auto& ps = makeSparks(w.emptyScene(), "Sparks");
    w.frames(2);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0u);

    ps.play();
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 5u); // the burst
    w.seconds(0.25);
    // A rate of 60 per second over 0.25 s adds 15 to the burst of 5, and none has reached the 0.5
    // s lifetime yet. The tolerance of 2 absorbs frame rounding.
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 5 + 15, 2);

    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0u);
    // Longer than the 0.5 s lifetime, so even a particle emitted just before the stop has expired.
    w.seconds(0.6);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isAlive());
}

TEST(ParticleSystem, FrozenTimeHoldsAndSameSeedRepeats) {
    test::TestWorld w;
    Scene& scene = w.emptyScene();
    auto& a = makeSparks(scene, "A");
    auto& b = makeSparks(scene, "B");
    a.play();
    b.play();
    w.seconds(0.2);
    // Must hold before the loop, which indexes both systems by the count of the first.
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (std::size_t i = 0; i < a.particleCount(); ++i)
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);

    w.time().timeScale = 0.0f;
    auto before = a.particleCount();
    auto pos = a.particles()[0].position;
    // With time running, a full second would outlast every particle alive here.
    w.seconds(1.0);
    EXPECT_EQ(a.particleCount(), before);
    EXPECT_EQ(a.particles()[0].position, pos);
}

TEST(ParticleSystem, NonLoopingStopsAfterItsDuration) {
    test::TestWorld w;
    auto& ps = makeSparks(w.emptyScene(), "Confetti");
    ps.looping = false;
    ps.duration = 0.3f;
    ps.play();
    w.seconds(0.4);
    EXPECT_FALSE(ps.isPlaying());
}

} // namespace
} // namespace kerbside
