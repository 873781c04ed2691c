#pragma once
// A body the physics moves: its colliders (on its object and on children without a body of
// their own) form one compound shape. Dynamic bodies write their pose back to their object
// after every step; moving the object from code teleports the body. Kinematic bodies are
// moved by code only and push dynamic ones aside.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class btRigidBody;

namespace kerbside {

class PhysicsWorld;
struct BodySlot;

enum class ForceMode {
    Force,          // N, over the next step
    Acceleration,   // m/s², over the next step, whatever the mass
    Impulse,        // N·s, at once
    VelocityChange, // m/s, at once, whatever the mass
};

class RigidBody : public Component {
public:
    float mass = 1.0f;
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0.0f;         // linear damping, 1/s
    float angularDrag = 0.05f; // angular damping, 1/s
    bool freezePositionX = false, freezePositionY = false, freezePositionZ = false;
    bool freezeRotationX = false, freezeRotationY = false, freezeRotationZ = false;

    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const; // rad/s, world axes
    void setAngularVelocity(glm::vec3 w);
    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
    // Moves the body to a world pose at the next step (kinematic bodies carry what they touch
    // along; dynamic ones are placed there).
    void movePosition(glm::vec3 position);
    void moveRotation(glm::quat rotation);
    glm::vec3 position() const;
    glm::quat rotation() const;
    // Wakes a sleeping body.
    void wakeUp();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    static void describe(TypeBuilder<RigidBody>& t);

    // The body inside the physics (for the vehicle package), or null while it is not in the
    // world.
    btRigidBody* bulletBody() const;
    // Changes each time the body enters the physics anew (0 while it is out).
    std::uint64_t bodyId() const { return bodyId_; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
    BodySlot* slot_ = nullptr;
    std::uint64_t bodyId_ = 0;
    // Values set before the body exists, applied when it is built.
    glm::vec3 pendingVelocity_{0.0f};
    glm::vec3 pendingAngularVelocity_{0.0f};
    bool hasMoveTarget_ = false;
    glm::vec3 movePosition_{0.0f};
    glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool hasMoveRotation_ = false;
};

} // namespace kerbside
