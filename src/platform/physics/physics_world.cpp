// The physics world's registration of colliders, bodies and vehicle actions, and the step
// that ties sync, Bullet and the contacts together.

#include "platform/physics/physics_world.h"

#include "platform/physics/bullet_parts.h"
#include "platform/physics/physics_slots.h"
#include "platform/scene/object.h"

#include <algorithm>

namespace kerbside {

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), bt_(std::make_unique<BulletParts>()) {
    bt_->world.setGravity(toBt(gravity_));
    // Bullet keeps this as a plain pointer, so the filter has to live as long as the world; both
    // sit in BulletParts.
    bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
    // Static objects are refreshed by hand when they move, so a still level costs nothing.
    bt_->world.setForceUpdateAllAabbs(false);
}

// bodies_ and colliders_ are declared after bt_, so they are freed before it. Taking their objects
// out first keeps the Bullet world from walking pointers to freed memory in its own destructor.
PhysicsWorld::~PhysicsWorld() {
    // Components are gone by now; only Bullet's side is left to take apart.
    for (auto& b : bodies_)
        if (b->inWorld) bt_->world.removeRigidBody(b->body.get());
    for (auto& c : colliders_)
        if (c->standalone) bt_->world.removeCollisionObject(c->standalone.get());
}

void PhysicsWorld::setGravity(glm::vec3 g) {
    gravity_ = g;
    bt_->world.setGravity(toBt(g));
    // Bullet's own setGravity passes the value on to awake bodies only; this loop also reaches
    // sleeping ones, without waking them.
    for (auto& b : bodies_)
        if (b->body && b->gravity && !b->kinematic) b->body->setGravity(toBt(g));
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamicsWorld() {
    return bt_->world;
}

// --- registration ---------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    if (c.physics_) return;
    // Shared by all worlds and never reused: a collider that is removed and added again gets a
    // higher number, so PairKey treats it as newer.
    static std::uint64_t serial = 0;
    auto slot = std::make_unique<ColliderSlot>();
    slot->collider = &c;
    slot->serial = ++serial;
    c.physics_ = this;
    colliders_.push_back(std::move(slot));
    structureDirty_ = true;
}

void PhysicsWorld::removeCollider(Collider& c) {
    if (c.physics_ != this) return;
    auto it = std::find_if(colliders_.begin(), colliders_.end(),
                           [&](auto& s) { return s->collider.id() == c.id(); });
    if (it == colliders_.end()) return;
    unplace(**it);
    c.physics_ = nullptr;
    colliders_.erase(it);
    structureDirty_ = true;
    // Comes last because it can run game callbacks: by now the slot is gone and isLive is false
    // for this collider.
    exitPairsOf(c);
}

void PhysicsWorld::addBody(RigidBody& rb) {
    if (rb.slot_) return;
    auto slot = std::make_unique<BodySlot>();
    slot->rb = &rb;
    slot->groupId = nextGroupId_++;
    static std::uint64_t serial = 0;
    rb.slot_ = slot.get();
    rb.physics_ = this;
    rb.bodyId_ = ++serial;
    bodies_.push_back(std::move(slot));
    structureDirty_ = true;
}

void PhysicsWorld::removeBody(RigidBody& rb) {
    if (!rb.slot_ || rb.physics_ != this) return;
    auto it = std::find_if(bodies_.begin(), bodies_.end(),
                           [&](auto& b) { return b->rb.id() == rb.id(); });
    if (it == bodies_.end()) return;
    BodySlot& body = **it;
    // Keep what the game set, for when the body comes back.
    if (body.body) {
        // With slot_ cleared below, velocity() falls back to these: a body taken out at 12 m/s
        // still reports 12.
        rb.pendingVelocity_ = toGlm(body.body->getLinearVelocity());
        rb.pendingAngularVelocity_ = toGlm(body.body->getAngularVelocity());
    }
    // Goes to Bullet directly, since the member removeAction would erase from the list being
    // walked here.
    for (btActionInterface* a : body.actions)
        bt_->world.removeAction(a);
    if (body.inWorld) bt_->world.removeRigidBody(body.body.get());
    for (ColliderSlot* part : body.parts) {
        part->body = nullptr;
        part->placed = false;
    }
    for (auto& c : colliders_)
        if (c->owner.id() == rb.id()) {
            c->owner = nullptr;
            c->placed = false;
        }
    // Cleared before the erase, which frees the slot that slot_ points to.
    rb.slot_ = nullptr;
    rb.physics_ = nullptr;
    rb.bodyId_ = 0;
    bodies_.erase(it);
    structureDirty_ = true;
}

void PhysicsWorld::addAction(RigidBody& rb, btActionInterface* action) {
    if (!rb.slot_ || rb.physics_ != this || !action) return;
    // Bullet appends without checking for duplicates, so an action added twice would run twice a
    // step. This also lets an action change bodies.
    removeAction(action);
    rb.slot_->actions.push_back(action);
    bt_->world.addAction(action);
}

void PhysicsWorld::removeAction(btActionInterface* action) {
    for (auto& b : bodies_)
        std::erase(b->actions, action);
    bt_->world.removeAction(action);
}

bool PhysicsWorld::isLive(const Collider* c) const {
    return c && c->physics_ == this;
}

// --- the step -------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float dt) {
    if (dt <= 0.0f) return;
    sync();
    for (auto& b : bodies_)
        if (b->inWorld) {
            // The solver changes velocities on impact, so the values from before the step are kept
            // here.
            b->lastVelocity = b->body->getLinearVelocity();
            b->lastSpin = b->body->getAngularVelocity();
        }
    // Zero substeps makes Bullet advance once by exactly dt; with a positive limit it would save
    // up time and interpolate poses.
    bt_->world.stepSimulation(dt, 0, dt);
    // Done before the contacts, so that callbacks find the objects at their new poses.
    writeBack();
    std::map<PairKey, Contact> now;
    collectContacts(now);
    dispatch(now);
}

// --- for the vehicle package and the colliders ---------------------------------------------

btRigidBody* PhysicsWorld::bulletBody(const RigidBody& rb) {
    if (structureDirty_ || (rb.slot_ && rb.slot_->needsBuild)) sync();
    return rb.slot_ && rb.slot_->inWorld ? rb.slot_->body.get() : nullptr;
}

Bounds PhysicsWorld::boundsOf(const Collider& c) {
    if (structureDirty_) sync();
    for (auto& s : colliders_) {
        if (s->collider.id() != c.id()) continue;
        btVector3 lo, hi;
        if (s->standalone) {
            s->shape->getAabb(s->standalone->getWorldTransform(), lo, hi);
        } else if (s->body && s->body->body) {
            // A part's pose is the body's times its own inside the compound: an unrotated body at
            // x = 10 with a child at x = 2 puts the shape at 12.
            btTransform t = s->body->body->getWorldTransform() *
                            s->body->compound->getChildTransform(s->childIndex);
            s->shape->getAabb(t, lo, hi);
        } else {
            break;
        }
        return Bounds{toGlm(lo), toGlm(hi)};
    }
    // Without a shape in Bullet, as for a disabled collider, the bounds shrink to a point at its
    // centre.
    glm::vec3 p = c.object().transform().transformPoint(c.center);
    return Bounds{p, p};
}

} // namespace kerbside
