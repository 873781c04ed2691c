// Scene queries: rays, line casts and sphere overlaps against the colliders.

#include "platform/physics/physics_world.h"

#include "platform/physics/bullet_parts.h"
#include "platform/physics/exact_ray.h"
#include "platform/physics/physics_slots.h"

#include <algorithm>

namespace kerbside {

namespace {

// Clamping the layer keeps the shift within 32 bits: layer 40 counts as 31. With mask 8, layer 3
// gives 8 >> 3 = 1 and is accepted, while layer 2 gives 2, whose lowest bit is 0.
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
    // Written as a negated comparison so that a NaN distance is refused too. The length check
    // protects the division below.
    if (len < 1e-9f || !(maxDistance > 0.0f)) return false;
    // An infinite distance would make the end point infinite or NaN, so it is cut to a finite
    // length first.
    maxDistance = std::min(maxDistance, 1e6f);
    return linecast(origin, origin + direction / len * maxDistance, hit, layerMask, queryTriggers);
}

bool PhysicsWorld::linecast(glm::vec3 from, glm::vec3 to, RaycastHit& hit, std::uint32_t layerMask,
                            bool queryTriggers) {
    // Changes made by code since the last step must reach Bullet first, or the ray would meet
    // colliders at their old places.
    sync();
    auto accept = [&](const btCollisionObject* o, int child) {
        // The parts of a body share one Bullet object but each has its own layer, so the mask
        // cannot be applied to the body as a whole.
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

bool PhysicsWorld::sphereCast(glm::vec3 from, glm::vec3 to, float radius, RaycastHit& hit,
                              const RigidBody* ignore, std::uint32_t layerMask) {
    sync();
    if (!(radius > 0.0f) || glm::distance(from, to) < 1e-6f) return false;
    struct Closest : btCollisionWorld::ClosestConvexResultCallback {
        using ClosestConvexResultCallback::ClosestConvexResultCallback;
        const RigidBody* ignore = nullptr;
        std::uint32_t mask = allLayers;
        Collider* found = nullptr;
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool world) override {
            // For a child of a compound Bullet passes the child index in m_triangleIndex.
            // buildBody adds children in the order of the body's parts, so the index leads back to
            // the collider.
            int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = colliderOf(r.m_hitCollisionObject, child);
            // Triggers never count here. Returning the current closest fraction without storing
            // anything leaves the sweep as it was, so a refused collider does not hide one behind
            // it.
            if (!accepts(c, mask, false) || (ignore && c->attachedRigidBody() == ignore))
                return m_closestHitFraction;
            // Kept at once because the base class stores the object that was hit but not the child
            // index.
            found = c;
            return ClosestConvexResultCallback::addSingleResult(r, world);
        }
    } cb(toBt(from), toBt(to));
    cb.ignore = ignore;
    cb.mask = layerMask;
    // Both filters are wide open, so the layer mask in addSingleResult decides. A body without
    // parts is still left out, because its own mask is 0.
    cb.m_collisionFilterGroup = group::allMask;
    cb.m_collisionFilterMask = group::allMask;
    btSphereShape sphere(radius);
    btTransform a(btQuaternion::getIdentity(), toBt(from));
    btTransform b(btQuaternion::getIdentity(), toBt(to));
    bt_->world.convexSweepTest(&sphere, a, b, cb);
    if (!cb.hasHit() || !cb.found) return false;
    hit.collider = cb.found;
    hit.rigidBody = cb.found->attachedRigidBody();
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = toGlm(cb.m_hitNormalWorld);
    // How far the sphere's centre travels before touching, not the distance to the contact point:
    // 10 m at fraction 0.4 gives 4.
    hit.distance = glm::distance(from, to) * float(cb.m_closestHitFraction);
    return true;
}

bool PhysicsWorld::capsuleCast(glm::vec3 from, glm::vec3 to, float radius, float height,
                               RaycastHit& hit, const RigidBody* ignore, std::uint32_t layerMask) {
    sync();
    const float length = glm::length(to - from);
    if (!(radius > 0.0f) || !(length > 1e-6f)) return false;
    // Bullet takes the length between the cap centres, not the whole height: height 2 with radius
    // 0.5 gives 1. A height below both caps gives 0, which is a sphere. The capsule stands along
    // Y.
    btCapsuleShape capsule(radius, std::max(0.0f, height - 2.0f * radius));
    const btCollisionObject* own = nullptr;
    if (ignore) own = ignore->bulletBody();
    struct Closest : btCollisionWorld::ClosestConvexResultCallback {
        using ClosestConvexResultCallback::ClosestConvexResultCallback;
        const btCollisionObject* own = nullptr;
        std::uint32_t mask = allLayers;
        int child = -1;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            // The ignored body is dropped as a whole before any shape is tested, and so are
            // objects without contact response, which is how triggers are built.
            if (o == own || o->hasContactResponse() == false) return false;
            return ClosestConvexResultCallback::needsCollision(proxy);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r,
                                 bool normalInWorld) override {
            int index = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
            Collider* c = colliderOf(r.m_hitCollisionObject, index);
            if (c && (c->isTrigger || !((mask >> std::clamp(c->layer, 0, 31)) & 1u)))
                return m_closestHitFraction;
            // A touch the capsule moves away from or only grazes (it starts resting on the
            // ground and rises, or slides up along a wall) does not stop it.
            btVector3 normal =
                normalInWorld
                    ? r.m_hitNormalLocal
                    : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
            btVector3 motion = m_convexToWorld - m_convexFromWorld;
            // The normal faces the capsule, so moving into a surface gives a negative dot product.
            // Straight down onto the ground gives -1 times the lengths and stops it; rising gives
            // a positive value and passes. The 0.05 lets through motion that heads into the
            // surface at less than about 3 degrees.
            if (normal.dot(motion) >= -0.05f * motion.length() * normal.length())
                return m_closestHitFraction;
            child = index;
            return ClosestConvexResultCallback::addSingleResult(r, normalInWorld);
        }
    } cb(toBt(from), toBt(to));
    cb.own = own;
    cb.mask = layerMask;
    // Filtered as a moving body is, so static colliders (which pair only with those) count.
    cb.m_collisionFilterGroup = group::dynamic;
    // The mask is 1 | 2 = 3, so kinematic bodies (group 4) are not swept against.
    cb.m_collisionFilterMask = group::dynamic | group::fixed;
    btTransform a(btQuaternion::getIdentity(), toBt(from));
    btTransform b(btQuaternion::getIdentity(), toBt(to));
    bt_->world.convexSweepTest(&capsule, a, b, cb);
    if (!cb.hasHit()) return false;
    hit.collider = colliderOf(cb.m_hitCollisionObject, cb.child);
    hit.rigidBody = hit.collider ? hit.collider->attachedRigidBody() : nullptr;
    hit.point = toGlm(cb.m_hitPointWorld);
    hit.normal = glm::normalize(toGlm(cb.m_hitNormalWorld));
    hit.distance = length * float(cb.m_closestHitFraction);
    return true;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(glm::vec3 center, float radius,
                                                   std::uint32_t layerMask, bool queryTriggers) {
    sync();
    std::vector<Collider*> out;
    if (!(radius > 0.0f)) return out;
    btSphereShape sphere(radius);
    // The probe is never added to the world; contactTest only needs its shape and pose, and both
    // live until the call returns.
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
            // Bullet can also report points that are still a small gap apart; only touching or
            // overlapping ones count.
            if (pt.getDistance() > 0.0f) return 0;
            const btCollisionObjectWrapper* other = w1;
            int child = index1;
            // The probe can arrive on either side of the pair, so the other side and its child
            // index are picked by comparison.
            if (w1->getCollisionObject() == probe) {
                other = w0;
                child = index0;
            }
            Collider* c = colliderOf(other->getCollisionObject(), child);
            // One collider can yield several contact points, so it is listed only the first time.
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
