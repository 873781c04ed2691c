#pragma once
// A per-scene subsystem (physics, audio voices, ...) that the frame loop drives. Systems are
// created on first use through Scene::system<T>() and live as long as their scene.

namespace kerbside {

class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // One fixed physics step of `dt` seconds, after the components' onPhysicsStep.
    virtual void physicsStep(float /*dt*/) {}
    // After the frame's onFrame and sequences.
    virtual void frame() {}
    // Before objects destroyed this frame are freed.
    virtual void beforeDestroy() {}
};

} // namespace kerbside
