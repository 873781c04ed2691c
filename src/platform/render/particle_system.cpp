/*
 * Simulates particles as one flat list in world space. Each frame the emitter first follows the
 * main camera if told to; then one step ages and moves the list, wraps it into the box, removes
 * what has ended and only after that emits new particles. Playing governs this timed emission
 * alone, so live particles go on moving after a stop. All randomness is drawn from one generator
 * state per component, so results depend on the order of the emitting calls.
 */
#include "platform/render/particle_system.h"

#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/scene/transform.h"
#include "platform/world/world.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace kerbside {

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& t) {
    t.field("playOnAwake", &ParticleSystem::playOnAwake);
    t.field("looping", &ParticleSystem::looping);
    t.field("duration", &ParticleSystem::duration);
    t.field("emissionRate", &ParticleSystem::emissionRate);
    t.field("burstCount", &ParticleSystem::burstCount);
    t.field("startLifetime", &ParticleSystem::startLifetime);
    t.field("startSpeed", &ParticleSystem::startSpeed);
    t.field("startSize", &ParticleSystem::startSize);
    t.field("startColor", &ParticleSystem::startColor);
    t.field("endColor", &ParticleSystem::endColor);
    t.field("coneAngle", &ParticleSystem::coneAngle);
    t.field("gravityModifier", &ParticleSystem::gravityModifier);
    t.field("maxParticles", &ParticleSystem::maxParticles);
    t.field("seed", &ParticleSystem::seed);
    t.field("material", &ParticleSystem::material);
    t.field("emitBox", &ParticleSystem::emitBox);
    t.field("followMainCamera", &ParticleSystem::followMainCamera);
    t.field("followOffset", &ParticleSystem::followOffset);
    t.field("floorHeight", &ParticleSystem::floorHeight);
    t.field("deathEmitter", &ParticleSystem::deathEmitter);
    t.field("deathEmitCount", &ParticleSystem::deathEmitCount);
    t.field("velocityStretch", &ParticleSystem::velocityStretch);
    t.field("wrapAround", &ParticleSystem::wrapAround);
    t.field("prewarm", &ParticleSystem::prewarm);
    t.field("shelters", &ParticleSystem::shelters);
    t.method("Play", &ParticleSystem::play);
    t.method("Stop", &ParticleSystem::stop);
    t.method("Clear", &ParticleSystem::clear);
    t.method("Emit", &ParticleSystem::emit);
    t.readout("particles",
              [](const ParticleSystem& p) { return static_cast<int>(p.particleCount()); });
    t.readout("playing", [](const ParticleSystem& p) { return p.isPlaying(); });
}

void ParticleSystem::onStart() {
    // A xorshift state of zero stays zero for good, so a seed of 0 becomes 1.
    rng_ = seed ? seed : 1;
    if (playOnAwake) play();
}

void ParticleSystem::play() {
    // A repeated call changes nothing, so the burst is not doubled; after a stop it begins a new
    // cycle beside the particles still alive.
    if (playing_) return;
    playing_ = true;
    cycleTime_ = 0.0f;
    emitAccumulator_ = 0.0f;
    // Follows before the burst, or the first particles would start where the emitter stood before.
    follow();
    // The burst goes out ahead of the prewarm and ages with it. A prewarm of 0.25 runs steps of
    // 0.1, 0.1 and 0.05; a system that does not loop may already have finished its cycle when this
    // returns.
    emit(burstCount);
    // Steps of a tenth of a second: the particles fall as they would have, at little cost.
    for (float left = std::min(prewarm, 60.0f); left > 1e-4f; left -= 0.1f)
        simulate(std::min(left, 0.1f));
}

void ParticleSystem::stop() {
    playing_ = false;
}

void ParticleSystem::clear() {
    playing_ = false;
    particles_.clear();
}

// xorshift32: small, fast and the same on every platform.
float ParticleSystem::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits are kept because a float holds them exactly: the result runs from 0 up to,
    // but never reaching, 1.
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::emit(int count) {
    if (count <= 0) return;
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::vec3 f = t.forward(), r = t.right(), u = t.up();
    // The tangent is the cone's radius at distance 1, about 0.47 for 25 degrees. It grows without
    // bound towards 90, hence the limit of 89.
    const float spread = std::tan(glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)));
    // A full list drops the rest of the count; no older particle is replaced.
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float a = random01() * glm::two_pi<float>();
        // The square root spreads directions evenly over the cone's disc: a draw of 0.25 lands at
        // half the radius. Without it they would crowd the middle.
        float d = std::sqrt(random01()) * spread;
        glm::vec3 dir = glm::normalize(f + (r * std::cos(a) + u * std::sin(a)) * d);
        Particle p;
        p.position = origin;
        if (emitBox != glm::vec3(0.0f))
            p.position += r * (random01() - 0.5f) * emitBox.x +
                          u * (random01() - 0.5f) * emitBox.y + f * (random01() - 0.5f) * emitBox.z;
        p.velocity = dir * startSpeed;
        p.color = startColor;
        p.size = startSize;
        // Keeps the lifetime above zero, since simulate divides by it.
        p.lifetime = std::max(startLifetime, 1e-3f);
        particles_.push_back(p);
    }
}

// The same cone as emit, but around world up and from the given point, ignoring the emitter's own
// rotation and box. It works whether or not this system is playing.
void ParticleSystem::emitAt(glm::vec3 position, int count) {
    const float spread = std::tan(glm::radians(std::clamp(coneAngle, 0.0f, 89.0f)));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float a = random01() * glm::two_pi<float>();
        float d = std::sqrt(random01()) * spread;
        glm::vec3 dir = glm::normalize(glm::vec3(std::cos(a) * d, 1.0f, std::sin(a) * d));
        Particle p;
        p.position = position;
        p.velocity = dir * startSpeed;
        p.color = startColor;
        p.size = startSize;
        p.lifetime = std::max(startLifetime, 1e-3f);
        particles_.push_back(p);
    }
}

void ParticleSystem::wrapIntoBox() {
    const Transform& t = transform();
    const glm::vec3 origin = t.position();
    const glm::vec3 axes[2] = {t.right(), t.up()};
    const float sides[2] = {emitBox.x, emitBox.y};
    for (auto& p : particles_)
        for (int i = 0; i < 2; ++i) {
            if (!(sides[i] > 0.0f)) continue;
            // Signed distance from the box's middle along this axis. With a side of 20, a particle
            // at 27 gives round(1.35) = 1 and moves back 20, to 7.
            float along = glm::dot(p.position - origin, axes[i]);
            // Whole box lengths back towards the middle: one step however far it has gone.
            float shift = std::round(along / sides[i]);
            if (shift != 0.0f && std::isfinite(shift)) p.position -= axes[i] * (shift * sides[i]);
        }
}

bool ParticleSystem::sheltered(const Particle& p) const {
    for (const Roof& r : roofs_) {
        // Tested in the mesh's own space, so the outline turns and scales with its object. Height
        // has no lower limit: anything beneath the top counts, however far down.
        glm::vec3 l = glm::vec3(r.toLocal * glm::vec4(p.position, 1.0f));
        if (l.x >= r.lo.x && l.x <= r.hi.x && l.z >= r.lo.z && l.z <= r.hi.z && l.y <= r.hi.y)
            return true;
    }
    return false;
}

void ParticleSystem::simulate(float dt) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(dt > 0.0f)) return;
    const glm::vec3 gravity(0.0f, -9.81f * gravityModifier, 0.0f);
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        float k = std::min(1.0f, p.age / p.lifetime);
        p.color = startColor + (endColor - startColor) * k;
    }
    // Wrapping precedes the ending tests below, so roofs are checked against the place where the
    // particle reappears.
    if (wrapAround) wrapIntoBox();
    // Rebuilt each step, so shelters may move, switch off or vanish between steps.
    roofs_.clear();
    for (Object* o : shelters) {
        MeshRenderer* r = o && o->activeInHierarchy() ? o->get<MeshRenderer>() : nullptr;
        if (!r) continue;
        const Mesh& m = r->mesh();
        if (m.positions.empty()) continue;
        glm::mat4 world = o->transform().worldMatrix();
        if (std::abs(glm::determinant(world)) < 1e-12f) continue; // squashed flat: no roof
        roofs_.push_back({glm::inverse(world), m.boundsMin(), m.boundsMax()});
    }
    ParticleSystem* splash = deathEmitter.get();
    // Emitting into this list during the erase could reallocate it under the loop.
    if (splash == this) splash = nullptr; // never feed itself while walking its own list
    std::erase_if(particles_, [&](const Particle& p) {
        bool ends = p.age >= p.lifetime || p.position.y <= floorHeight || sheltered(p);
        if (ends && splash && splash->isActiveAndEnabled())
            splash->emitAt(p.position, deathEmitCount);
        return ends;
    });
    // Emission follows the removal, so freed places can be refilled in the same step, and new
    // particles stay at their start until the next one.
    if (!playing_) return;
    cycleTime_ += dt;
    // Carries fractions between steps: at 10 per second and steps of 0.016, each adds 0.16, so the
    // seventh reaches 1.12, emits one and keeps 0.12.
    emitAccumulator_ += std::max(emissionRate, 0.0f) * dt;
    int n = static_cast<int>(emitAccumulator_);
    emitAccumulator_ -= static_cast<float>(n);
    emit(n);
    if (cycleTime_ >= duration) {
        if (looping && duration > 0.0f) {
            // Keeps the overshoot, so cycles do not drift: 5.1 of 5 seconds starts the next at
            // 0.1. A step spanning several cycles still gives one burst.
            cycleTime_ = std::fmod(cycleTime_, duration);
            emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::follow() {
    // Without a main camera the emitter stays where it is. Particles already out are in world
    // space and do not move with it.
    if (followMainCamera)
        if (Camera* cam = Camera::main(scene()))
            transform().setPosition(cam->transform().position() + followOffset);
}

void ParticleSystem::onFrame() {
    follow();
    simulate(world().time().deltaTime);
}

} // namespace kerbside
