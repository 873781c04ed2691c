#include "platform/physics/physics_world.h"

#include "platform/log/log.h"
#include "platform/physics/exact_ray.h"
#include "platform/physics/physics_slots.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace kerbside {

unsigned chainVersion(const Object& o, const Object* stop) {
    unsigned sum = 0;
    for (const Object* at = &o; at && at != stop; at = at->parent())
        sum += at->transform().version() * 2654435761u + 1u;
    return sum;
}

namespace {

// Objects of one body (a car and its own triggers) never pair up.
struct PairFilter : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        if (!(p0->m_collisionFilterGroup & p1->m_collisionFilterMask) ||
            !(p1->m_collisionFilterGroup & p0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        return a->getUserIndex2() == 0 || a->getUserIndex2() != b->getUserIndex2();
    }
};

// A world pose without scale, and the scale split off.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

Pose decompose(const glm::mat4& m) {
    Pose p;
    p.position = glm::vec3(m[3]);
    glm::vec3 x(m[0]), y(m[1]), z(m[2]);
    p.scale = {glm::length(x), glm::length(y), glm::length(z)};
    for (int i = 0; i < 3; ++i)
        if (p.scale[i] < 1e-6f) p.scale[i] = 1e-6f;
    glm::mat3 r(x / p.scale.x, y / p.scale.y, z / p.scale.z);
    p.rotation = glm::normalize(glm::quat_cast(r));
    return p;
}

glm::mat4 rigidMatrix(const Object& o) {
    const Transform& t = o.transform();
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

btTransform poseToBt(const Pose& p) {
    return btTransform(toBt(p.rotation), toBt(p.position));
}

// Where a collider's shape sits, relative to `frame` (a body's rigid pose, or the world).
Pose shapePose(const Collider& c, const glm::mat4& frameInverse) {
    glm::mat4 m = frameInverse * c.object().transform().worldMatrix();
    Pose p = decompose(m);
    p.position = glm::vec3(m * glm::vec4(c.center, 1.0f));
    return p;
}

std::uint8_t freezeBits(const RigidBody& rb) {
    return std::uint8_t(rb.freezePositionX | rb.freezePositionY << 1 | rb.freezePositionZ << 2 |
                        rb.freezeRotationX << 3 | rb.freezeRotationY << 4 |
                        rb.freezeRotationZ << 5);
}

// Bullet damps by a fraction per second; drag is a rate.
btScalar dampingOf(float drag) {
    return btScalar(1.0 - std::exp(-std::max(drag, 0.0f)));
}

} // namespace

struct BulletParts {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
};

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), bt_(std::make_unique<BulletParts>()) {
    bt_->world.setGravity(toBt(gravity_));
    bt_->world.getPairCache()->setOverlapFilterCallback(&bt_->filter);
    // Static objects are refreshed by hand when they move, so a still level costs nothing.
    bt_->world.setForceUpdateAllAabbs(false);
}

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
    for (auto& b : bodies_)
        if (b->body && b->gravity && !b->kinematic) b->body->setGravity(toBt(g));
}

btDiscreteDynamicsWorld& PhysicsWorld::dynamicsWorld() {
    return bt_->world;
}

// --- registration ---------------------------------------------------------------------------

void PhysicsWorld::addCollider(Collider& c) {
    if (c.physics_) return;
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
                           [&](auto& s) { return s->collider == &c; });
    if (it == colliders_.end()) return;
    ColliderSlot& slot = **it;
    dropStandalone(slot);
    if (slot.body) {
        std::erase(slot.body->parts, &slot);
        slot.body->needsBuild = true;
    }
    c.physics_ = nullptr;
    colliders_.erase(it);
    structureDirty_ = true;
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
    auto it = std::find_if(bodies_.begin(), bodies_.end(), [&](auto& b) { return b->rb == &rb; });
    if (it == bodies_.end()) return;
    BodySlot& body = **it;
    // Keep what the game set, for when the body comes back.
    if (body.body) {
        rb.pendingVelocity_ = toGlm(body.body->getLinearVelocity());
        rb.pendingAngularVelocity_ = toGlm(body.body->getAngularVelocity());
    }
    for (btActionInterface* a : body.actions)
        bt_->world.removeAction(a);
    if (body.inWorld) bt_->world.removeRigidBody(body.body.get());
    for (ColliderSlot* part : body.parts) {
        part->body = nullptr;
        part->placed = false;
    }
    for (auto& c : colliders_)
        if (c->owner == &rb) {
            c->owner = nullptr;
            c->placed = false;
        }
    rb.slot_ = nullptr;
    rb.physics_ = nullptr;
    rb.bodyId_ = 0;
    bodies_.erase(it);
    structureDirty_ = true;
}

void PhysicsWorld::addAction(RigidBody& rb, btActionInterface* action) {
    if (!rb.slot_ || rb.physics_ != this || !action) return;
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

// --- building -------------------------------------------------------------------------------

void PhysicsWorld::sync() {
    // Shape or setting changes made by code since the last step.
    for (auto& c : colliders_)
        if (c->placed && c->shapeKey != c->collider->shapeKey()) {
            c->placed = false;
            structureDirty_ = true;
        }
    for (auto& b : bodies_) {
        const RigidBody& rb = *b->rb;
        if (rb.isKinematic != b->kinematic || rb.mass != b->mass || rb.useGravity != b->gravity ||
            rb.drag != b->drag || rb.angularDrag != b->angularDrag || freezeBits(rb) != b->freeze)
            b->needsBuild = true;
        if (b->needsBuild) structureDirty_ = true;
    }
    if (structureDirty_) rebuildStructure();
    syncPoses();
}

void PhysicsWorld::rebuildStructure() {
    structureDirty_ = false;
    for (auto& up : colliders_) {
        ColliderSlot& s = *up;
        RigidBody* owner = s.collider->attachedRigidBody();
        if (owner && (!owner->slot_ || owner->physics_ != this)) owner = nullptr;
        BodySlot* body = (!s.collider->isTrigger && owner) ? owner->slot_ : nullptr;
        if (s.placed && s.owner == owner && s.body == body) continue;
        dropStandalone(s);
        if (s.body) {
            std::erase(s.body->parts, &s);
            s.body->needsBuild = true;
        }
        s.owner = owner;
        s.body = body;
        s.shapeKey = s.collider->shapeKey();
        if (body) {
            body->parts.push_back(&s);
            body->needsBuild = true;
        } else {
            buildStandalone(s);
        }
        s.placed = true;
    }
    for (auto& b : bodies_) {
        if (!b->needsBuild) continue;
        // Parts in registration order, so a rebuilt body is the same body.
        std::sort(b->parts.begin(), b->parts.end(),
                  [](ColliderSlot* x, ColliderSlot* y) { return x->serial < y->serial; });
        buildBody(*b);
    }
}

void PhysicsWorld::buildBody(BodySlot& b) {
    RigidBody& rb = *b.rb;
    Object& owner = rb.object();
    glm::vec3 velocity = rb.pendingVelocity_, spin = rb.pendingAngularVelocity_;
    if (b.body) {
        velocity = toGlm(b.body->getLinearVelocity());
        spin = toGlm(b.body->getAngularVelocity());
    }
    if (b.inWorld) {
        bt_->world.removeRigidBody(b.body.get());
        b.inWorld = false;
    }

    glm::mat4 frameInverse = glm::inverse(rigidMatrix(owner));
    auto compound = std::make_unique<btCompoundShape>(false);
    for (std::size_t i = 0; i < b.parts.size(); ++i) {
        ColliderSlot& part = *b.parts[i];
        Pose p = shapePose(*part.collider, frameInverse);
        part.shape = part.collider->createShape(p.scale);
        part.childIndex = static_cast<int>(i);
        part.shapeKey = part.collider->shapeKey();
        part.poseKey = chainVersion(part.collider->object(), &owner);
        compound->addChildShape(poseToBt(p), part.shape.get());
    }

    b.kinematic = rb.isKinematic;
    b.mass = rb.mass;
    b.gravity = rb.useGravity;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.freeze = freezeBits(rb);

    btCollisionShape* shape = compound.get();
    int mask = group::allMask;
    if (b.parts.empty()) {
        // A body with nothing solid still moves; it just touches nothing.
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = b.placeholder.get();
        mask = 0;
    }
    btScalar mass = b.kinematic ? 0.0f : std::max(rb.mass, 0.001f);
    if (!(rb.mass > 0.0f) && !b.kinematic)
        logging::warning("RigidBody on \"" + owner.path() + "\": mass must be above 0");
    btVector3 inertia(0, 0, 0);
    if (mass > 0.0f) shape->calculateLocalInertia(mass, inertia);

    if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
        b.body->setUserIndex(bodyTag);
    } else {
        b.body->setCollisionShape(shape);
        b.body->setMassProps(mass, inertia);
    }
    b.body->setUserIndex2(b.groupId);
    b.body->updateInertiaTensor();
    b.compound = std::move(compound); // the old shape lived until the body let go of it

    int flags = b.body->getCollisionFlags() &
                ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.body->setCollisionFlags(flags);
    b.body->setFlags(b.gravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    b.body->setDamping(dampingOf(rb.drag), dampingOf(rb.angularDrag));
    b.body->setLinearFactor(btVector3(rb.freezePositionX ? 0 : 1, rb.freezePositionY ? 0 : 1,
                                      rb.freezePositionZ ? 0 : 1));
    b.body->setAngularFactor(btVector3(rb.freezeRotationX ? 0 : 1, rb.freezeRotationY ? 0 : 1,
                                       rb.freezeRotationZ ? 0 : 1));
    if (b.kinematic)
        b.body->setActivationState(DISABLE_DEACTIVATION);
    else if (b.body->getActivationState() == DISABLE_DEACTIVATION)
        b.body->forceActivationState(ACTIVE_TAG);

    Transform& t = owner.transform();
    btTransform pose(toBt(t.rotation()), toBt(t.position()));
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.poseKey = chainVersion(owner);

    int grp = b.kinematic ? group::kinematic : group::dynamic;
    if (b.kinematic) mask &= group::dynamic | group::trigger;
    bt_->world.addRigidBody(b.body.get(), grp, mask);
    if (!b.gravity) b.body->setGravity(btVector3(0, 0, 0));
    if (!b.kinematic) {
        b.body->setLinearVelocity(toBt(velocity));
        b.body->setAngularVelocity(toBt(spin));
    } else {
        b.body->setLinearVelocity(btVector3(0, 0, 0));
        b.body->setAngularVelocity(btVector3(0, 0, 0));
    }
    b.body->activate(true);
    b.inWorld = true;
    b.needsBuild = false;
}

void PhysicsWorld::buildStandalone(ColliderSlot& s) {
    Pose p = shapePose(*s.collider, glm::mat4(1.0f));
    s.shape = s.collider->createShape(p.scale);
    std::unique_ptr<btCollisionObject> obj;
    int grp, mask;
    if (s.collider->isTrigger) {
        obj = std::make_unique<btCollisionObject>();
        obj->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        obj->setActivationState(DISABLE_DEACTIVATION);
        grp = group::trigger;
        mask = group::dynamic | group::fixed | group::kinematic | group::trigger;
    } else {
        // A rigid body of no mass, so the vehicle's wheel rays accept it as ground.
        btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, s.shape.get());
        obj = std::make_unique<btRigidBody>(info);
        grp = group::fixed;
        mask = group::dynamic | group::trigger;
    }
    obj->setCollisionShape(s.shape.get());
    obj->setUserPointer(&s);
    obj->setUserIndex(colliderTag);
    obj->setUserIndex2(s.owner && s.owner->slot_ ? s.owner->slot_->groupId : 0);
    obj->setWorldTransform(poseToBt(p));
    if (auto* rigid = btRigidBody::upcast(obj.get()))
        bt_->world.addRigidBody(rigid, grp, mask);
    else
        bt_->world.addCollisionObject(obj.get(), grp, mask);
    s.poseKey = chainVersion(s.collider->object());
    s.standalone = std::move(obj);
}

void PhysicsWorld::dropStandalone(ColliderSlot& s) {
    if (!s.standalone) return;
    if (auto* rigid = btRigidBody::upcast(s.standalone.get()))
        bt_->world.removeRigidBody(rigid);
    else
        bt_->world.removeCollisionObject(s.standalone.get());
    s.standalone.reset();
}

// --- poses ----------------------------------------------------------------------------------

void PhysicsWorld::syncPoses() {
    for (auto& up : bodies_) {
        BodySlot& b = *up;
        if (!b.inWorld) continue;
        RigidBody& rb = *b.rb;
        Object& owner = rb.object();
        unsigned key = chainVersion(owner);
        bool moved = key != b.poseKey;
        btTransform pose = b.body->getWorldTransform();
        if (moved) {
            Transform& t = owner.transform();
            pose = btTransform(toBt(t.rotation()), toBt(t.position()));
            b.poseKey = key;
        }
        if (rb.hasMoveTarget_ || rb.hasMoveRotation_) {
            btTransform target = pose;
            if (rb.hasMoveTarget_) target.setOrigin(toBt(rb.movePosition_));
            if (rb.hasMoveRotation_) target.setRotation(toBt(rb.moveRotation_));
            rb.hasMoveTarget_ = rb.hasMoveRotation_ = false;
            pose = target;
            moved = true;
        }
        if (moved) {
            b.body->setWorldTransform(pose);
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
            bt_->world.updateSingleAabb(b.body.get());
        }
        // Parts moved inside their body by code.
        bool partMoved = false;
        for (ColliderSlot* part : b.parts) {
            unsigned pk = chainVersion(part->collider->object(), &owner);
            if (pk == part->poseKey) continue;
            part->poseKey = pk;
            Pose p = shapePose(*part->collider, glm::inverse(rigidMatrix(owner)));
            b.compound->updateChildTransform(part->childIndex, poseToBt(p), false);
            partMoved = true;
        }
        if (partMoved) {
            b.compound->recalculateLocalAabb();
            bt_->world.updateSingleAabb(b.body.get());
        }
    }
    for (auto& up : colliders_) {
        ColliderSlot& s = *up;
        if (!s.standalone) continue;
        unsigned key = chainVersion(s.collider->object());
        if (key == s.poseKey) continue;
        s.poseKey = key;
        s.standalone->setWorldTransform(poseToBt(shapePose(*s.collider, glm::mat4(1.0f))));
        bt_->world.updateSingleAabb(s.standalone.get());
    }
}

void PhysicsWorld::writeBack() {
    for (auto& up : bodies_) {
        BodySlot& b = *up;
        if (!b.inWorld || b.kinematic || !b.body->isActive()) continue;
        const btTransform& pose = b.body->getWorldTransform();
        Transform& t = b.rb->object().transform();
        t.setPose(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
        b.poseKey = chainVersion(b.rb->object());
    }
}

// --- the step -------------------------------------------------------------------------------

void PhysicsWorld::physicsStep(float dt) {
    if (dt <= 0.0f) return;
    sync();
    for (auto& b : bodies_)
        if (b->inWorld) {
            b->lastVelocity = b->body->getLinearVelocity();
            b->lastSpin = b->body->getAngularVelocity();
        }
    bt_->world.stepSimulation(dt, 0, dt);
    writeBack();
    std::map<PairKey, Contact> now;
    collectContacts(now);
    dispatch(now);
}

namespace {

ColliderSlot* slotOf(const btCollisionObject* o, int childIndex) {
    if (o->getUserIndex() == colliderTag) return static_cast<ColliderSlot*>(o->getUserPointer());
    if (o->getUserIndex() == bodyTag) {
        auto* b = static_cast<BodySlot*>(o->getUserPointer());
        if (b->parts.empty()) return nullptr;
        int i = (childIndex >= 0 && childIndex < int(b->parts.size())) ? childIndex : 0;
        return b->parts[i];
    }
    return nullptr;
}

Collider* colliderOf(const btCollisionObject* o, int childIndex) {
    ColliderSlot* s = slotOf(o, childIndex);
    return s ? s->collider : nullptr;
}

// Velocity of a point of a body as it was before the step, when the contact began.
glm::vec3 velocityAt(const btCollisionObject* o, const btVector3& point) {
    if (o->getUserIndex() != bodyTag) return glm::vec3(0.0f);
    auto* b = static_cast<const BodySlot*>(o->getUserPointer());
    btVector3 r = point - b->body->getCenterOfMassPosition();
    return toGlm(b->lastVelocity + b->lastSpin.cross(r));
}

} // namespace

void PhysicsWorld::collectContacts(std::map<PairKey, Contact>& now) {
    btDispatcher& d = *bt_->world.getDispatcher();
    int manifolds = d.getNumManifolds();
    for (int m = 0; m < manifolds; ++m) {
        btPersistentManifold* pm = d.getManifoldByIndexInternal(m);
        int n = pm->getNumContacts();
        if (n == 0) continue;
        const btCollisionObject* o0 = pm->getBody0();
        const btCollisionObject* o1 = pm->getBody1();
        for (int i = 0; i < n; ++i) {
            const btManifoldPoint& pt = pm->getContactPoint(i);
            ColliderSlot* s0 = slotOf(o0, pt.m_index0);
            ColliderSlot* s1 = slotOf(o1, pt.m_index1);
            if (!s0 || !s1 || s0 == s1) continue;
            Collider* c0 = s0->collider;
            Collider* c1 = s1->collider;
            // Static against static is never a contact.
            if (!s0->owner && !s1->owner) continue;
            bool trigger = c0->isTrigger || c1->isTrigger;
            bool swap = s1->serial < s0->serial;
            PairKey key = swap ? PairKey{s1->serial, s0->serial, c1, c0}
                               : PairKey{s0->serial, s1->serial, c0, c1};
            bool known = pairs_.count(key) > 0;
            // Touching to begin, a little slack to go on, so resting contacts do not flicker.
            float limit = trigger ? (known ? 0.01f : 0.0f) : (known ? 0.02f : 0.005f);
            if (pt.getDistance() > limit) continue;
            auto [it, fresh] = now.try_emplace(key);
            Contact& c = it->second;
            glm::vec3 normal = toGlm(pt.m_normalWorldOnB); // from body1 towards body0
            glm::vec3 rel =
                velocityAt(o0, pt.getPositionWorldOnA()) - velocityAt(o1, pt.getPositionWorldOnB());
            float speed = glm::length(rel);
            if (fresh || speed > c.relativeSpeed) {
                c.trigger = trigger;
                c.point =
                    (toGlm(pt.getPositionWorldOnA()) + toGlm(pt.getPositionWorldOnB())) * 0.5f;
                c.normal = swap ? -normal : normal;
                c.relativeSpeed = speed;
            }
        }
    }
}

namespace {

// Every component that hears contacts of collider `c`: those on its object and on the
// object of its rigid body.
std::vector<Component*> listenersOf(Collider& c) {
    std::vector<Component*> out;
    auto addAll = [&](const Object& o) {
        for (auto& comp : o.components())
            if (comp->isActiveAndEnabled()) out.push_back(comp.get());
    };
    addAll(c.object());
    if (RigidBody* rb = c.attachedRigidBody(); rb && &rb->object() != &c.object())
        addAll(rb->object());
    return out;
}

enum class Event { Enter, Stay, Exit, Hit };

void send(Event e, Collider& self, Collider& other, const glm::vec3& point, const glm::vec3& normal,
          float speed) {
    Collision col;
    if (e == Event::Hit) {
        col.collider = &self;
        col.otherCollider = &other;
        RigidBody* rb = other.attachedRigidBody();
        col.other = rb ? &rb->object() : &other.object();
        col.point = point;
        col.normal = normal;
        col.relativeSpeed = speed;
    }
    for (Component* c : listenersOf(self)) {
        if (!c->isActiveAndEnabled()) continue;
        switch (e) {
        case Event::Enter:
            c->onTriggerEnter(other);
            break;
        case Event::Stay:
            c->onTriggerStay(other);
            break;
        case Event::Exit:
            c->onTriggerExit(other);
            break;
        case Event::Hit:
            c->onCollisionEnter(col);
            break;
        }
    }
}

} // namespace

void PhysicsWorld::dispatch(const std::map<PairKey, Contact>& now) {
    struct Pending {
        Event event;
        PairKey key;
        Contact contact;
    };
    std::vector<Pending> events;
    for (auto& [key, contact] : now) {
        bool known = pairs_.count(key) > 0;
        if (contact.trigger)
            events.push_back({known ? Event::Stay : Event::Enter, key, contact});
        else if (!known)
            events.push_back({Event::Hit, key, contact});
    }
    for (auto& [key, contact] : pairs_)
        if (contact.trigger && !now.count(key)) events.push_back({Event::Exit, key, contact});
    pairs_ = now;
    if (scene_.ending()) return;

    for (const Pending& p : events) {
        Collider& a = *p.key.a;
        Collider& b = *p.key.b;
        // An exit is owed even when a handler just switched one side off; the others need
        // both sides still here.
        if (p.event != Event::Exit && (!isLive(&a) || !isLive(&b) || !pairs_.count(p.key)))
            continue;
        send(p.event, a, b, p.contact.point, p.contact.normal, p.contact.relativeSpeed);
        if (p.event != Event::Exit && (!isLive(&a) || !isLive(&b))) continue;
        send(p.event, b, a, p.contact.point, -p.contact.normal, p.contact.relativeSpeed);
    }
}

void PhysicsWorld::exitPairsOf(Collider& gone) {
    std::vector<PairKey> ended;
    for (auto& [key, contact] : pairs_)
        if ((key.a == &gone || key.b == &gone) && contact.trigger) ended.push_back(key);
    std::erase_if(pairs_, [&](auto& kv) { return kv.first.a == &gone || kv.first.b == &gone; });
    if (scene_.ending()) return;
    for (const PairKey& key : ended) {
        send(Event::Exit, *key.a, *key.b, {}, {}, 0.0f);
        send(Event::Exit, *key.b, *key.a, {}, {}, 0.0f);
    }
}

// --- queries --------------------------------------------------------------------------------

btRigidBody* PhysicsWorld::bulletBody(const RigidBody& rb) {
    if (structureDirty_ || (rb.slot_ && rb.slot_->needsBuild)) sync();
    return rb.slot_ && rb.slot_->inWorld ? rb.slot_->body.get() : nullptr;
}

Bounds PhysicsWorld::boundsOf(const Collider& c) {
    if (structureDirty_) sync();
    for (auto& s : colliders_) {
        if (s->collider != &c) continue;
        btVector3 lo, hi;
        if (s->standalone) {
            s->shape->getAabb(s->standalone->getWorldTransform(), lo, hi);
        } else if (s->body && s->body->body) {
            btTransform t = s->body->body->getWorldTransform() *
                            s->body->compound->getChildTransform(s->childIndex);
            s->shape->getAabb(t, lo, hi);
        } else {
            break;
        }
        return Bounds{toGlm(lo), toGlm(hi)};
    }
    glm::vec3 p = c.object().transform().transformPoint(c.center);
    return Bounds{p, p};
}

namespace {

bool accepts(const Collider* c, std::uint32_t mask, bool triggers) {
    if (!c) return false;
    if (c->isTrigger && !triggers) return false;
    int layer = std::clamp(c->layer, 0, 31);
    return (mask >> layer) & 1u;
}

} // namespace

bool PhysicsWorld::raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                           RaycastHit& hit, std::uint32_t layerMask, bool queryTriggers) {
    float len = glm::length(direction);
    if (len < 1e-9f || !(maxDistance > 0.0f)) return false;
    maxDistance = std::min(maxDistance, 1e6f);
    return linecast(origin, origin + direction / len * maxDistance, hit, layerMask, queryTriggers);
}

bool PhysicsWorld::linecast(glm::vec3 from, glm::vec3 to, RaycastHit& hit, std::uint32_t layerMask,
                            bool queryTriggers) {
    sync();
    auto accept = [&](const btCollisionObject* o, int child) {
        if (child < 0 && o->getUserIndex() == bodyTag) return true; // children decide
        return accepts(colliderOf(o, child), layerMask, queryTriggers);
    };
    ExactRayHit found;
    if (!castRayExact(bt_->world, toBt(from), toBt(to), accept, found)) return false;
    hit.collider = colliderOf(found.object, found.childIndex);
    if (!hit.collider) return false;
    hit.rigidBody = hit.collider->attachedRigidBody();
    hit.point = toGlm(found.point);
    hit.normal = toGlm(found.normal);
    hit.distance = glm::length(hit.point - from);
    return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 center, float radius,
                                                   std::uint32_t layerMask, bool queryTriggers) {
    sync();
    std::vector<Collider*> out;
    if (!(radius > 0.0f)) return out;
    btSphereShape sphere(radius);
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
    struct Collect : btCollisionWorld::ContactResultCallback {
        std::vector<Collider*>* out;
        const btCollisionObject* probe;
        std::uint32_t mask;
        bool triggers;
        btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int,
                                 int index0, const btCollisionObjectWrapper* w1, int,
                                 int index1) override {
            if (pt.getDistance() > 0.0f) return 0;
            const btCollisionObjectWrapper* other = w1;
            int child = index1;
            if (w1->getCollisionObject() == probe) {
                other = w0;
                child = index0;
            }
            Collider* c = colliderOf(other->getCollisionObject(), child);
            if (accepts(c, mask, triggers) && std::find(out->begin(), out->end(), c) == out->end())
                out->push_back(c);
            return 0;
        }
    } cb;
    cb.out = &out;
    cb.probe = &probe;
    cb.mask = layerMask;
    cb.triggers = queryTriggers;
    cb.m_collisionFilterGroup = group::allMask;
    cb.m_collisionFilterMask = group::allMask;
    bt_->world.contactTest(&probe, cb);
    return out;
}

} // namespace kerbside
