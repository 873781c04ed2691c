// Particle effects simulated headless in game time.
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "support/test_world.h"

#include <glm/gtc/quaternion.hpp>

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// Two builders set up particle systems, sparks with a burst and a steady rate and snow that
// follows the main camera, and the tests step a TestWorld and inspect the live particles. Sparks
// have playOnAwake off, so those tests start emission themselves with play(). The snow tests never
// call play() and rely on the system starting by itself. Expected counts come from rate, lifetime
// and elapsed time, so changing a builder's numbers means reworking the checks.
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
    // 0.25 s at 60 a second adds 15 to the burst of 5, and nothing has yet reached its 0.5 s
    // lifetime.
    EXPECT_NEAR(static_cast<double>(ps.particleCount()), 5 + 15, 2);

    ps.stop();
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_GT(ps.particleCount(), 0u);
    // Longer than the 0.5 s lifetime, so even a particle emitted just before the stop is gone.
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
    // Asserted, as the loop uses a's count to index b's particles.
    ASSERT_EQ(a.particleCount(), b.particleCount());
    for (std::size_t i = 0; i < a.particleCount(); ++i)
        EXPECT_EQ(a.particles()[i].position, b.particles()[i].position);

    w.time().timeScale = 0.0f;
    auto before = a.particleCount();
    auto pos = a.particles()[0].position;
    // This is twice the particle lifetime, so particles that still aged would be gone by the end.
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

// Snow as the open world has it: a box round the camera, falling straight down.
ParticleSystem& makeSnow(Scene& scene) {
    Object& o = scene.createObject("Snow");
    // A turn of 90 degrees about X takes local +Z to world -Y, which is down.
    o.transform().setRotation(glm::quat(glm::radians(glm::vec3(90.0f, 0.0f, 0.0f))));
    auto& ps = o.add<ParticleSystem>();
    ps.followMainCamera = true;
    ps.followOffset = glm::vec3(0.0f, 9.0f, 0.0f);
    ps.emitBox = glm::vec3(50.0f, 50.0f, 2.0f);
    ps.emissionRate = 650.0f;
    // 650 a second for 10 s makes 6500 alive at most, so the cap does not thin the snow.
    ps.maxParticles = 7000;
    ps.startLifetime = 10.0f;
    // 1.1 m/s over 10 s covers 11 m, enough to reach the ground from 9 m above a camera at 1.5 m.
    ps.startSpeed = 1.1f;
    ps.coneAngle = 0.0f;
    ps.floorHeight = 0.02f;
    ps.wrapAround = true;
    // One whole lifetime, so the first frame already shows a full fall.
    ps.prewarm = 10.0f;
    return ps;
}

// Counts the particles in a level square of 24 m round the camera, whatever their height.
int nearCamera(const ParticleSystem& ps, glm::vec3 cam) {
    int n = 0;
    for (const Particle& p : ps.particles())
        if (std::abs(p.position.x - cam.x) < 12.0f && std::abs(p.position.z - cam.z) < 12.0f) ++n;
    return n;
}

// The snow round a camera going at 72 km/h is as thick as round one standing still, and it
// is there from the first frame.
TEST(ParticleSystem, WeatherKeepsTheBoxRoundAMovingCameraFull) {
    test::TestWorld w;
    Scene& scene = w.emptyScene();
    Object& cam = scene.createObject("Camera");
    cam.add<Camera>();
    cam.transform().setPosition(glm::vec3(0.0f, 1.5f, 0.0f));
    auto& snow = makeSnow(scene);
    w.frames(1);
    int standing = nearCamera(snow, cam.transform().position());
    EXPECT_GT(standing, 800);
    for (int i = 0; i < 60 * 5; ++i) {
        // 20 m/s is a third of a metre a frame, so 300 frames cover 100 m, twice the width of the
        // box.
        cam.transform().setPosition(cam.transform().position() + glm::vec3(20.0f / 60.0f, 0, 0));
        w.frames(1);
    }
    EXPECT_GT(nearCamera(snow, cam.transform().position()), standing * 8 / 10);
}

// Nothing falls under a roof named as a shelter; beside it the snow comes down to the ground.
TEST(ParticleSystem, NothingFallsUnderAShelter) {
    test::TestWorld w;
    Scene& scene = w.emptyScene();
    scene.createObject("Camera").add<Camera>();
    Object& canopy = scene.createObject("Canopy");
    canopy.add<MeshRenderer>(); // a unit box
    canopy.transform().setPosition(glm::vec3(0.0f, 5.4f, 0.0f));
    canopy.transform().setLocalScale(glm::vec3(12.0f, 0.6f, 14.0f));
    auto& snow = makeSnow(scene);
    // Set before the first frame, so the prewarmed snow is subject to the shelter too.
    snow.shelters = {&canopy};
    w.seconds(3.0);
    int under = 0, beside = 0;
    for (const Particle& p : snow.particles()) {
        // The canopy's underside is at 5.4 - 0.3 = 5.1 m, so this leaves out the flakes on or
        // above it.
        if (p.position.y > 5.0f) continue;
        if (std::abs(p.position.x) < 6.0f && std::abs(p.position.z) < 7.0f) ++under;
        if (p.position.x > 8.0f && p.position.x < 20.0f && std::abs(p.position.z) < 7.0f) ++beside;
    }
    EXPECT_EQ(under, 0);
    EXPECT_GT(beside, 50);
}

} // namespace
} // namespace kerbside
