// Bringing Bullet up to date with the objects: placing colliders in bodies or on their own,
// (re)building bodies when their parts or settings change, teleporting what code moved, and
// writing the poses of moving bodies back after a step.

#include "platform/physics/physics_world.h"

#include "platform/log/log.h"
#include "platform/physics/bullet_parts.h"
#include "platform/physics/physics_slots.h"
#include "platform/scene/object.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

namespace kerbside {

// The sum wraps on overflow, which does no harm as keys are only compared for equality. The 1
// added per object makes the depth count: with all versions at 0, two objects give 2 and three
// give 3, so a new parent level shows even when nothing moved. Starting at `stop` itself gives 0.
unsigned chainVersion(const Object& o, const Object* stop) {
    unsigned sum = 0;
    for (const Object* at = &o; at && at != stop; at = at->parent())
        sum += at->transform().version() * 2654435761u + 1u;
    return sum;
}

namespace {

// A world pose without scale, and the scale split off.
struct Pose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 scale{1.0f};
};

// The lengths of the first three columns are the scale, and the columns divided by them are the
// rotation.
Pose decompose(const glm::mat4& m) {
    Pose p;
    p.position = glm::vec3(m[3]);
    glm::vec3 x(m[0]), y(m[1]), z(m[2]);
    p.scale = {glm::length(x), glm::length(y), glm::length(z)};
    // An axis scaled to zero would divide by zero below and give Bullet a shape of no thickness.
    for (int i = 0; i < 3; ++i)
        if (p.scale[i] < 1e-6f) p.scale[i] = 1e-6f;
    glm::mat3 r(x / p.scale.x, y / p.scale.y, z / p.scale.z);
    p.rotation = glm::normalize(glm::quat_cast(r));
    return p;
}

// An object's world pose without its scale, as Bullet takes it.
btTransform rigidPose(const Object& o) {
    const Transform& t = o.transform();
    return btTransform(toBt(t.rotation()), toBt(t.position()));
}

// Leaves the object's scale out, so its inverse cancels only position and rotation. The scale of a
// body's object thus stays in the relative pose of its parts and reaches createShape.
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
    // The center is in the object's own space, so it goes through the full matrix, scale included.
    // On the body's own object at scale 2, a center of (0, 1, 0) lands at (0, 2, 0) in the body's
    // frame.
    p.position = glm::vec3(m * glm::vec4(c.center, 1.0f));
    return p;
}

std::uint8_t freezeBits(const RigidBody& rb) {
    // One bit per flag, from position X in bit 0 to rotation Z in bit 5: freezing position Y and
    // rotation X gives 2 + 8 = 10. The highest value is 63, so the 0xff a new slot starts with
    // matches no real setting.
    return std::uint8_t(rb.freezePositionX | rb.freezePositionY << 1 | rb.freezePositionZ << 2 |
                        rb.freezeRotationX << 3 | rb.freezeRotationY << 4 |
                        rb.freezeRotationZ << 5);
}

// Bullet damps by a fraction per second; drag is a rate.
btScalar dampingOf(float drag) {
    // Bullet scales velocity by (1 - damping) to the power of the time step, so this choice makes
    // it decay as exp(-drag * time). Drag 1 gives about 0.632, leaving about 37% of the speed
    // after a second. Negative drag counts as none.
    return btScalar(1.0 - std::exp(-std::max(drag, 0.0f)));
}

} // namespace

// --- building -------------------------------------------------------------------------------

void PhysicsWorld::sync() {
    // Shape or setting changes made by code since the last step.
    for (auto& c : colliders_)
        if (c->placed && c->shapeKey != c->collider->shapeKey()) {
            // Without this rebuildStructure would skip the slot, since its owner and body are
            // unchanged.
            c->placed = false;
            structureDirty_ = true;
        }
    for (auto& b : bodies_) {
        const RigidBody& rb = *b->rb;
        // Compared with what buildBody last applied, so code can simply write the fields of a
        // RigidBody and the next sync picks them up.
        if (rb.isKinematic != b->kinematic || rb.mass != b->mass || rb.useGravity != b->gravity ||
            rb.drag != b->drag || rb.angularDrag != b->angularDrag || freezeBits(rb) != b->freeze)
            b->needsBuild = true;
        if (b->needsBuild) structureDirty_ = true;
    }
    // Structure comes before poses: whatever is built here takes its pose from the object and
    // stores the matching key, so syncPoses does not take it for moved.
    if (structureDirty_) rebuildStructure();
    syncPoses();
}

void PhysicsWorld::rebuildStructure() {
    structureDirty_ = false;
    for (auto& up : colliders_) {
        ColliderSlot& s = *up;
        RigidBody* owner = s.collider->attachedRigidBody();
        // A body that is not registered in this world cannot hold parts, so the collider is placed
        // as if it had none.
        if (owner && (!owner->slot_ || owner->physics_ != this)) owner = nullptr;
        // A trigger never joins the compound. It gets a Bullet object of its own, though its owner
        // is still recorded.
        BodySlot* body = (!s.collider->isTrigger && owner) ? owner->slot_ : nullptr;
        if (s.placed && s.owner.get() == owner && s.body == body) continue;
        // Must run before the slot's body is overwritten, because it takes the collider out of the
        // old one.
        unplace(s);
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
    // Bodies wait until all colliders are placed, so one that gains or loses several parts is
    // built once.
    for (auto& b : bodies_) {
        if (!b->needsBuild) continue;
        // Parts in registration order, so a rebuilt body is the same body.
        std::sort(b->parts.begin(), b->parts.end(),
                  [](ColliderSlot* x, ColliderSlot* y) { return x->serial < y->serial; });
        buildBody(*b);
    }
}

// Serves the first build and later ones. The btRigidBody is made once and then changed in place,
// so pointers to it hold and its velocity carries over.
void PhysicsWorld::buildBody(BodySlot& b) {
    RigidBody& rb = *b.rb;
    Object& owner = rb.object();
    // Velocities set before a Bullet body exists wait in the component; once there is one, its own
    // values win.
    glm::vec3 velocity = rb.pendingVelocity_, spin = rb.pendingAngularVelocity_;
    if (b.body) {
        velocity = toGlm(b.body->getLinearVelocity());
        spin = toGlm(b.body->getAngularVelocity());
    }
    // Bullet fixes the filter group and mask when a body is added, so it leaves the world here and
    // is added again once its new shape, mass and flags are set.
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
        // Must equal the position in parts, because slotOf turns Bullet's child index straight
        // into an index into that list.
        part.childIndex = static_cast<int>(i);
        part.shapeKey = part.collider->shapeKey();
        part.poseKey = chainVersion(part.collider->object(), &owner);
        compound->addChildShape(poseToBt(p), part.shape.get());
    }

    // What sync compares against next time. The mass is kept as the component has it, not as
    // corrected below, so an invalid value does not cause a rebuild on each sync.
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
    // Mass 0 means immovable to Bullet. That is right for a kinematic body, but any other gets at
    // least 0.001 so that it still moves.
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

    // Both flags are cleared first: Bullet marks a massless body static, and one that was
    // kinematic at the last build still carries that flag.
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
    // A kinematic body must not fall asleep. When it becomes a moving one again the state has to
    // be forced, because setActivationState does not leave DISABLE_DEACTIVATION.
    if (b.kinematic)
        b.body->setActivationState(DISABLE_DEACTIVATION);
    else if (b.body->getActivationState() == DISABLE_DEACTIVATION)
        b.body->forceActivationState(ACTIVE_TAG);

    btTransform pose = rigidPose(owner);
    b.body->setWorldTransform(pose);
    b.body->setInterpolationWorldTransform(pose);
    b.poseKey = chainVersion(owner);

    int grp = b.kinematic ? group::kinematic : group::dynamic;
    // Narrowed with &= so that a body without parts keeps its mask of 0. Static colliders are left
    // out, as neither side would move.
    if (b.kinematic) mask &= group::dynamic | group::trigger;
    bt_->world.addRigidBody(b.body.get(), grp, mask);
    // The flag only stops addRigidBody from applying the world's gravity; a value from an earlier
    // build would stay without this.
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
    // With the identity as frame, the pose is the one in the world.
    Pose p = shapePose(*s.collider, glm::mat4(1.0f));
    s.shape = s.collider->createShape(p.scale);
    std::unique_ptr<btCollisionObject> obj;
    int grp, mask;
    if (s.collider->isTrigger) {
        obj = std::make_unique<btCollisionObject>();
        obj->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE);
        // Bullet skips pairs in which both objects are inactive, so a trigger stays active to go
        // on noticing a body that sleeps inside it.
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
    // The world tracks rigid bodies separately from plain collision objects, so each kind has its
    // own call, and dropStandalone must make the same choice.
    if (auto* rigid = btRigidBody::upcast(obj.get()))
        bt_->world.addRigidBody(rigid, grp, mask);
    else
        bt_->world.addCollisionObject(obj.get(), grp, mask);
    s.poseKey = chainVersion(s.collider->object());
    s.standalone = std::move(obj);
}

void PhysicsWorld::dropStandalone(ColliderSlot& s) {
    // Colliders that are parts of a body have none, so unplace can call this for any slot.
    if (!s.standalone) return;
    if (auto* rigid = btRigidBody::upcast(s.standalone.get()))
        bt_->world.removeRigidBody(rigid);
    else
        bt_->world.removeCollisionObject(s.standalone.get());
    // Freed only after removal, as the world holds a plain pointer to it.
    s.standalone.reset();
}

// Takes a collider out of wherever it was placed: its own Bullet object, or its body.
void PhysicsWorld::unplace(ColliderSlot& s) {
    dropStandalone(s);
    if (s.body) {
        std::erase(s.body->parts, &s);
        // The compound keeps the old child, and the remaining parts their old indices, until
        // buildBody runs.
        s.body->needsBuild = true;
        s.body = nullptr;
    }
}

// --- poses ----------------------------------------------------------------------------------

void PhysicsWorld::syncPoses() {
    for (auto& up : bodies_) {
        BodySlot& b = *up;
        if (!b.inWorld) continue;
        RigidBody& rb = *b.rb;
        Object& owner = rb.object();
        unsigned key = chainVersion(owner);
        // writeBack stores the key after its own change, so a difference here means that something
        // else moved the object or one of its parents.
        bool moved = key != b.poseKey;
        btTransform pose = b.body->getWorldTransform();
        if (moved) {
            pose = rigidPose(owner);
            b.poseKey = key;
        }
        // A requested move replaces only the part that was set: with a position alone, the
        // rotation stays. The flags are cleared so that each request is applied once.
        if (rb.hasMoveTarget_ || rb.hasMoveRotation_) {
            btTransform target = pose;
            if (rb.hasMoveTarget_) target.setOrigin(toBt(rb.movePosition_));
            if (rb.hasMoveRotation_) target.setRotation(toBt(rb.moveRotation_));
            rb.hasMoveTarget_ = rb.hasMoveRotation_ = false;
            pose = target;
            moved = true;
        }
        // Setting the interpolation pose as well makes this a jump rather than a motion. The body
        // is woken, as writeBack passes over sleeping ones, and its box is refreshed because
        // queries find objects through the broadphase.
        if (moved) {
            b.body->setWorldTransform(pose);
            b.body->setInterpolationWorldTransform(pose);
            b.body->activate(true);
            bt_->world.updateSingleAabb(b.body.get());
        }
        // Parts moved inside their body by code.
        bool partMoved = false;
        for (ColliderSlot* part : b.parts) {
            // Counts only the transforms below the body's object, so moving the whole body does
            // not mark its parts as moved. A part on the body's own object has key 0.
            unsigned pk = chainVersion(part->collider->object(), &owner);
            if (pk == part->poseKey) continue;
            part->poseKey = pk;
            Pose p = shapePose(*part->collider, glm::inverse(rigidMatrix(owner)));
            // The false puts off recomputing the compound's box, which is done once after the loop
            // however many parts moved.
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
        // The chain runs up to the root, so a static collider follows a moved parent, and a
        // trigger follows the body above it once writeBack has moved that object.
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
        // Kinematic bodies take their pose from code, and a sleeping one has not moved, so neither
        // is copied.
        if (!b.inWorld || b.kinematic || !b.body->isActive()) continue;
        const btTransform& pose = b.body->getWorldTransform();
        Transform& t = b.rb->object().transform();
        t.setPose(toGlm(pose.getOrigin()), toGlm(pose.getRotation()));
        // Without the new key the next syncPoses would take this write for a move by code, and
        // would teleport and wake the body.
        b.poseKey = chainVersion(b.rb->object());
    }
}

} // namespace kerbside
