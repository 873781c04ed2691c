/*
 * Passes a component's calls on to its Bullet body while that body is in the physics world, and
 * falls back on stored values or the object's transform while it is not. The physics world, a
 * friend class, fills in the private slot and world pointers; nothing here sets them, so the
 * methods that use them test for null first. Velocities are both stored and applied, forces act
 * only on a live body, and move targets are only recorded for the world to pick up.
 */
#include "platform/physics/rigid_body.h"

#include "platform/data/registry.h"
#include "platform/physics/physics_slots.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

namespace kerbside {

namespace {
// A slot can exist while its body is out of the world, so the slot pointer alone is not enough.
// Null here is the signal for callers to use their fallback or do nothing.
btRigidBody* liveBody(const BodySlot* slot) {
    return slot && slot->inWorld ? slot->body.get() : nullptr;
}
} // namespace

btRigidBody* RigidBody::bulletBody() const {
    return physics_ ? physics_->bulletBody(*this) : nullptr;
}

glm::vec3 RigidBody::velocity() const {
    if (btRigidBody* b = liveBody(slot_)) return toGlm(b->getLinearVelocity());
    return pendingVelocity_;
}

// The value is stored even when a live body takes it at once. On a kinematic body it is only
// stored, so velocity() keeps returning Bullet's own value while that body is in the world.
void RigidBody::setVelocity(glm::vec3 v) {
    pendingVelocity_ = v;
    if (btRigidBody* b = liveBody(slot_); b && !isKinematic) {
        b->setLinearVelocity(toBt(v));
        // Bullet does not move a sleeping body, so without this the new velocity would have no
        // effect until something else woke it.
        b->activate(true);
    }
}

glm::vec3 RigidBody::angularVelocity() const {
    if (btRigidBody* b = liveBody(slot_)) return toGlm(b->getAngularVelocity());
    return pendingAngularVelocity_;
}

void RigidBody::setAngularVelocity(glm::vec3 w) {
    pendingAngularVelocity_ = w;
    if (btRigidBody* b = liveBody(slot_); b && !isKinematic) {
        b->setAngularVelocity(toBt(w));
        b->activate(true);
    }
}

void RigidBody::addForce(glm::vec3 force, ForceMode mode) {
    btRigidBody* b = liveBody(slot_);
    // A force that arrives with no live dynamic body is dropped, not kept for later as a velocity
    // is. The inverse mass test also keeps the division below from dividing by zero.
    if (!b || isKinematic || b->getInvMass() == 0.0f) return;
    btVector3 f = toBt(force);
    switch (mode) {
    case ForceMode::Force:
        b->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Dividing by the inverse mass multiplies by the mass: 3 m/s² on a 1200 kg body becomes
        // 3600 N.
        b->applyCentralForce(f / b->getInvMass());
        break;
    case ForceMode::Impulse:
        b->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // Bullet's force and impulse calls apply the linear factor themselves, but
        // setLinearVelocity does not. Multiplying here keeps an axis with factor 0 from gaining
        // speed.
        b->setLinearVelocity(b->getLinearVelocity() + f * b->getLinearFactor());
        break;
    }
    b->activate(true);
}

void RigidBody::addTorque(glm::vec3 torque, ForceMode mode) {
    btRigidBody* b = liveBody(slot_);
    if (!b || isKinematic || b->getInvMass() == 0.0f) return;
    btVector3 t = toBt(torque);
    switch (mode) {
    case ForceMode::Force:
        b->applyTorque(t);
        break;
    case ForceMode::Acceleration:
        // Torque is inertia times angular acceleration. Bullet keeps the inverse inertia in world
        // axes, so it is inverted back before the multiplication.
        b->applyTorque(b->getInvInertiaTensorWorld().inverse() * t);
        break;
    case ForceMode::Impulse:
        b->applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        b->setAngularVelocity(b->getAngularVelocity() + t * b->getAngularFactor());
        break;
    }
    b->activate(true);
}

// Nothing moves yet: position() still gives the old pose, and a second call before the target is
// used replaces the first. The flag is needed because any vector, zero included, is a valid
// target.
void RigidBody::movePosition(glm::vec3 p) {
    movePosition_ = p;
    hasMoveTarget_ = true;
}

void RigidBody::moveRotation(glm::quat r) {
    // Bullet expects unit quaternions for rotations, so a scaled one is brought back to length 1
    // here.
    moveRotation_ = glm::normalize(r);
    hasMoveRotation_ = true;
}

glm::vec3 RigidBody::position() const {
    if (btRigidBody* b = liveBody(slot_)) return toGlm(b->getWorldTransform().getOrigin());
    return object().transform().position();
}

glm::quat RigidBody::rotation() const {
    if (btRigidBody* b = liveBody(slot_)) return toGlm(b->getWorldTransform().getRotation());
    return object().transform().rotation();
}

void RigidBody::wakeUp() {
    if (btRigidBody* b = liveBody(slot_)) b->activate(true);
}

void RigidBody::onEnable() {
    scene().system<PhysicsWorld>().addBody(*this);
}

void RigidBody::onDisable() {
    // The pointer is still null on a body that never joined a world, and then there is nothing to
    // remove.
    if (physics_) physics_->removeBody(*this);
}

void RigidBody::onDestroy() {
    if (physics_) physics_->removeBody(*this);
}

void RigidBody::describe(TypeBuilder<RigidBody>& t) {
    t.field("mass", &RigidBody::mass);
    t.field("isKinematic", &RigidBody::isKinematic);
    t.field("useGravity", &RigidBody::useGravity);
    t.field("drag", &RigidBody::drag);
    t.field("angularDrag", &RigidBody::angularDrag);
    t.field("freezePositionX", &RigidBody::freezePositionX);
    t.field("freezePositionY", &RigidBody::freezePositionY);
    t.field("freezePositionZ", &RigidBody::freezePositionZ);
    t.field("freezeRotationX", &RigidBody::freezeRotationX);
    t.field("freezeRotationY", &RigidBody::freezeRotationY);
    t.field("freezeRotationZ", &RigidBody::freezeRotationZ);
}

} // namespace kerbside
