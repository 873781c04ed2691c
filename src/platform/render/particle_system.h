#pragma once
// Particle effects (exhaust smoke, sparks, rain, confetti). Simulated here, in game time,
// with a fixed-seed random generator, so runs are repeatable; the renderer draws particles().

#include "platform/data/registry.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <vector>

namespace kerbside {

class Material;

struct Particle {
    glm::vec3 position{0.0f}; // world space
    glm::vec3 velocity{0.0f};
    glm::vec4 color{1.0f};
    float size = 1.0f;
    float age = 0.0f;
    float lifetime = 1.0f;
};

class ParticleSystem : public Component {
public:
    bool playOnAwake = true;
    bool looping = true;
    float duration = 5.0f;      // seconds of emission per cycle
    float emissionRate = 10.0f; // particles per second
    int burstCount = 0;         // emitted at once at the start of each cycle
    float startLifetime = 2.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f}; // colour at the end of life (alpha fades with it)
    float coneAngle = 25.0f;  // spread around the object's forward (+Z), degrees
    float gravityModifier = 0.0f;
    int maxParticles = 1000;
    std::uint32_t seed = 1;
    Material* material = nullptr;

    void play();
    // Stops emitting; live particles finish their lives.
    void stop();
    // Stops and removes every particle.
    void clear();
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    void emit(int count);

    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }

    // Advances by `dt` seconds (onFrame uses the frame's game time).
    void simulate(float dt);

    void onStart() override;
    void onFrame() override;
    static void describe(TypeBuilder<ParticleSystem>& t);

private:
    float random01();
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    std::uint32_t rng_ = 1;
};

} // namespace kerbside
