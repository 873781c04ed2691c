/*
 * Registers a collider with the physics world while it is enabled, takes it out when it is
 * disabled or destroyed, and asks that world for its box.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace kerbside {

// A disabled body is passed over, so the search can go on to an enabled one further up.
RigidBody* Collider::attachedRigidBody() const {
    for (const Object* o = &object(); o; o = o->parent())
        for (RigidBody* rb : o->getAll<RigidBody>())
            if (rb->enabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    if (physics_) return physics_->boundsOf(*this);
    // Not registered: a box of no size at the center.
    glm::vec3 p = object().transform().transformPoint(center);
    return Bounds{p, p};
}

void Collider::onEnable() {
    scene().system<PhysicsWorld>().addCollider(*this);
}

void Collider::onDisable() {
    if (physics_) physics_->removeCollider(*this);
}

void Collider::onDestroy() {
    if (physics_) physics_->removeCollider(*this);
}

} // namespace kerbside
