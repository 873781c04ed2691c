#pragma once
// What the physics world keeps for each collider and body. Internal to the physics and the
// vehicle package (it includes Bullet).

#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/ref.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace kerbside {

class Object;

// Collision filter groups.
namespace group {
inline constexpr int dynamic = 1;
inline constexpr int fixed = 2;
inline constexpr int kinematic = 4;
inline constexpr int trigger = 16;
inline constexpr int allMask = -1;
} // namespace group

// userIndex of a Bullet object tells which slot its userPointer is.
inline constexpr int bodyTag = 1;
inline constexpr int colliderTag = 2;

// The slots name their components by id: a component leaves its slot when it is switched
// off or destroyed, and an id that outlives that reads null instead of freed memory.
struct ColliderSlot {
    Ref<Collider> collider;
    std::uint64_t serial = 0; // registration order, for a stable contact order
    // Placement: a solid part of a body, or a Bullet object of its own (static solid or any
    // trigger).
    BodySlot* body = nullptr;
    int childIndex = -1;
    Ref<RigidBody> owner; // attached rigid body (triggers too)
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> standalone;
    Collider::ShapeKey shapeKey{};
    unsigned poseKey = 0;
    bool placed = false;
};

struct BodySlot {
    Ref<RigidBody> rb;
    int groupId = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> placeholder;
    std::vector<ColliderSlot*> parts;
    std::vector<btActionInterface*> actions; // leave the world with the body
    unsigned poseKey = 0;
    // Velocities before the last step, for the speed of new contacts.
    btVector3 lastVelocity{0, 0, 0};
    btVector3 lastSpin{0, 0, 0};
    bool inWorld = false;
    bool needsBuild = true;
    // Settings as last applied.
    float mass = -1.0f;
    bool kinematic = false;
    bool gravity = true;
    float drag = -1.0f, angularDrag = -1.0f;
    std::uint8_t freeze = 0xff;
};

// Sum of transform versions from `o` up to (not including) `stop`: changes whenever any of
// those transforms changes.
unsigned chainVersion(const Object& o, const Object* stop = nullptr);

// The collider a Bullet object (or one child of a body's compound) stands for.
inline ColliderSlot* slotOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == colliderTag) return static_cast<ColliderSlot*>(o->getUserPointer());
    if (o->getUserIndex() == bodyTag) {
        auto* b = static_cast<BodySlot*>(o->getUserPointer());
        if (b->parts.empty()) return nullptr;
        int i = (childIndex >= 0 && childIndex < int(b->parts.size())) ? childIndex : 0;
        return b->parts[i];
    }
    return nullptr;
}

inline Collider* colliderOf(const btCollisionObject* o, int childIndex) {
    ColliderSlot* s = slotOf(o, childIndex);
    return s ? s->collider.get() : nullptr;
}

inline btVector3 toBt(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::vec3 toGlm(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
inline btQuaternion toBt(glm::quat q) {
    return {q.x, q.y, q.z, q.w};
}
inline glm::quat toGlm(const btQuaternion& q) {
    return {float(q.w()), float(q.x()), float(q.y()), float(q.z())};
}

} // namespace kerbside
