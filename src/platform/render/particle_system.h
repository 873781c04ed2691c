#pragma once
// Particle effects (exhaust smoke, sparks, rain, confetti). Simulated here, in game time,
// with a fixed-seed random generator, so runs are repeatable; the renderer draws particles().

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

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
    // Weather: particles start anywhere in this box (local axes, centred on the emitter)
    // rather than at its centre; zero is a point.
    glm::vec3 emitBox{0.0f};
    // The emitter keeps this offset from the main camera, so rain falls wherever one looks.
    bool followMainCamera = false;
    glm::vec3 followOffset{0.0f};
    // Particles end on reaching this world height (rain on the ground); below -1e30 never.
    float floorHeight = -1.0e38f;
    // Each particle that ends emits this many in `deathEmitter` where it ended (splashes).
    Ref<ParticleSystem> deathEmitter;
    int deathEmitCount = 1;
    // Drawn as a streak this many seconds of its velocity long (rain), else a square.
    float velocityStretch = 0.0f;
    // Weather: particles that drift out of the emit box across it (its right and up axes)
    // come back in on the far side, so the box round a moving camera stays full at any speed.
    bool wrapAround = false;
    // Seconds of falling simulated when it starts playing, so the weather is there at once.
    float prewarm = 0.0f;
    // Roofs: a particle under one of these objects' meshes (inside its outline, below its
    // top) ends there, so no rain or snow falls under a canopy.
    std::vector<Ref<Object>> shelters;

    void play();
    // Stops emitting; live particles finish their lives.
    void stop();
    // Stops and removes every particle.
    void clear();
    bool isPlaying() const { return playing_; }
    bool isAlive() const { return playing_ || !particles_.empty(); }
    void emit(int count);
    // Emits `count` at a world position, moving up and out (a splash).
    void emitAt(glm::vec3 position, int count);

    const std::vector<Particle>& particles() const { return particles_; }
    std::size_t particleCount() const { return particles_.size(); }

    // Advances by `dt` seconds (onFrame uses the frame's game time).
    void simulate(float dt);

    void onStart() override;
    void onFrame() override;
    static void describe(TypeBuilder<ParticleSystem>& t);

private:
    float random01();
    void wrapIntoBox();
    void follow();
    bool sheltered(const Particle& p) const;
    struct Roof {
        glm::mat4 toLocal;
        glm::vec3 lo, hi;
    };
    std::vector<Roof> roofs_; // the shelters' outlines, taken each step
    std::vector<Particle> particles_;
    bool playing_ = false;
    float cycleTime_ = 0.0f;
    float emitAccumulator_ = 0.0f;
    std::uint32_t rng_ = 1;
};

} // namespace kerbside
