#pragma once
// The shape of an object for the physics. A collider under a RigidBody (on its object or on
// a child) is part of that body; one without a body is static and follows its object when
// code moves it. A trigger reports overlaps (onTriggerEnter/Stay/Exit) and blocks nothing.

#include "platform/data/type_builder_fwd.h"
#include "platform/physics/collision.h"
#include "platform/scene/component.h"

#include <array>
#include <glm/glm.hpp>
#include <memory>

class btCollisionShape;

namespace kerbside {

class RigidBody;
class PhysicsWorld;

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0.0f}; // in the object's own space
    int layer = 0;          // 0..31, matched against query masks

    // The body this collider belongs to: the nearest enabled RigidBody on its object or a
    // parent, or null for a static collider.
    RigidBody* attachedRigidBody() const;
    // World box around the collider as the physics last placed it.
    Bounds bounds() const;

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // --- for the physics world --------------------------------------------------------------
    // The shape at a given world scale, centred on its own origin.
    virtual std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const = 0;
    // Every value the shape depends on, so a change can be noticed.
    using ShapeKey = std::array<float, 8>;
    virtual ShapeKey shapeKey() const = 0;

private:
    friend class PhysicsWorld;
    PhysicsWorld* physics_ = nullptr;
};

// Shared fields of every collider type in scene files.
template <class T> void describeCollider(TypeBuilder<T>& t) {
    t.field("isTrigger", &T::isTrigger);
    t.field("center", &T::center);
    t.field("layer", &T::layer);
}

} // namespace kerbside
