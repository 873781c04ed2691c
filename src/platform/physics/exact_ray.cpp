/*
 * Casts a ray through Bullet's broadphase and solves boxes and spheres in closed form, leaving
 * other shapes to Bullet's own ray test. castRayExact prepares a Visitor, which the broadphase
 * calls for each candidate object; process splits compounds into children and consider tests one
 * shape. The caller's hit record doubles as the running best: its fraction starts at 1 and only a
 * smaller one replaces it.
 */
#include "platform/physics/exact_ray.h"

#include <cmath>

namespace kerbside {

namespace {

// Ray from + t·dir (t in 0..1) against a shape in its own frame.
bool hitShape(const btCollisionShape* shape, const btVector3& from, const btVector3& dir,
              btScalar& t, btVector3& normal) {
    switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
        btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
        btScalar tNear = -BT_LARGE_FLOAT, tFar = BT_LARGE_FLOAT;
        int axis = -1;
        btScalar sign = 0;
        for (int i = 0; i < 3; ++i) {
            // A ray parallel to this pair of faces cannot be divided by dir: it either lies
            // outside them and misses, or they put no limit on t.
            if (std::abs(dir[i]) < btScalar(1e-12)) {
                if (from[i] < -half[i] || from[i] > half[i]) return false;
                continue;
            }
            // With half 0.5, from -2 and dir 4 on one axis, t1 is 1.5 / 4 = 0.375 and t2 is 2.5 /
            // 4 = 0.625, so the ray enters by the negative face. A negative dir gives them in
            // reverse, hence the swap and the flipped sign.
            btScalar t1 = (-half[i] - from[i]) / dir[i];
            btScalar t2 = (half[i] - from[i]) / dir[i];
            btScalar s = -1;
            if (t1 > t2) {
                std::swap(t1, t2);
                s = 1;
            }
            if (t1 > tNear) {
                tNear = t1;
                axis = i;
                sign = s;
            }
            tFar = std::min(tFar, t2);
            // The last entry lies past the first exit, so the ray is never between all the face
            // pairs at once.
            if (tNear > tFar) return false;
        }
        // A ray that starts inside does not hit the box it is in.
        if (axis < 0 || tNear < 0 || tNear > 1) return false;
        t = tNear;
        normal = btVector3(0, 0, 0);
        normal[axis] = sign;
        return true;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
        btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
        btScalar a = dir.length2();
        btScalar b = from.dot(dir);
        btScalar c = from.length2() - r * r;
        // The quadratic with b halved, which drops the usual factors 2 and 4. From (-3, 0, 0)
        // along (4, 0, 0) with r = 1: a = 16, b = -12, c = 8, disc = 16, so tt = (12 - 4) / 16 =
        // 0.5. A negative c means a start inside, which is no hit, as for boxes.
        btScalar disc = b * b - a * c;
        if (a <= 0 || c < 0 || disc < 0) return false;
        btScalar tt = (-b - std::sqrt(disc)) / a;
        if (tt < 0 || tt > 1) return false;
        t = tt;
        normal = (from + dir * tt).normalized();
        return true;
    }
    default:
        return false;
    }
}

bool exactShape(const btCollisionShape* s) {
    int type = s->getShapeType();
    return type == BOX_SHAPE_PROXYTYPE || type == SPHERE_SHAPE_PROXYTYPE;
}

struct Visitor : btBroadphaseRayCallback {
    btCollisionWorld* world;
    btVector3 from, to;
    const RayFilter* accept;
    ExactRayHit* best;
    bool found = false;

    void consider(const btCollisionObject* o, int child, const btCollisionShape* shape,
                  const btTransform& pose) {
        if (!(*accept)(o, child)) return;
        if (exactShape(shape)) {
            btTransform inv = pose.inverse();
            btVector3 a = inv * from;
            // Only the basis is applied, as a direction has no position. The pose has no scale, so
            // t means the same fraction in both frames.
            btVector3 d = inv.getBasis() * (to - from);
            btScalar t;
            btVector3 n;
            if (hitShape(shape, a, d, t, n) && t < best->fraction) {
                best->object = o;
                best->childIndex = child;
                best->fraction = t;
                best->normal = pose.getBasis() * n;
                best->point = from.lerp(to, t);
                found = true;
            }
            return;
        }
        // Other shapes (capsules): Bullet's own test is precise enough at their size.
        btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
        btCollisionWorld::ClosestRayResultCallback cb(from, to);
        btCollisionObjectWrapper wrap(nullptr, shape, o, pose, -1, child);
        btCollisionWorld::rayTestSingleInternal(start, end, &wrap, cb);
        if (cb.hasHit() && cb.m_closestHitFraction < best->fraction) {
            best->object = o;
            best->childIndex = child;
            best->fraction = cb.m_closestHitFraction;
            best->normal = cb.m_hitNormalWorld.normalized();
            best->point = from.lerp(to, cb.m_closestHitFraction);
            found = true;
        }
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        // Asked first for the object as a whole, so a refusal here spares testing its children.
        // Returning true lets the broadphase go on to other objects.
        if (!(*accept)(o, -1)) return true;
        const btCollisionShape* shape = o->getCollisionShape();
        const btTransform& pose = o->getWorldTransform();
        if (shape->getShapeType() == COMPOUND_SHAPE_PROXYTYPE) {
            auto* compound = static_cast<const btCompoundShape*>(shape);
            for (int i = 0; i < compound->getNumChildShapes(); ++i)
                consider(o, i, compound->getChildShape(i), pose * compound->getChildTransform(i));
        } else {
            consider(o, -1, shape, pose);
        }
        return true;
    }
};

} // namespace

bool castRayExact(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  const RayFilter& accept, ExactRayHit& hit) {
    Visitor v;
    v.world = &world;
    v.from = from;
    v.to = to;
    v.accept = &accept;
    v.best = &hit;
    // Reset before the early return, so a failed cast leaves no old hit behind.
    hit = ExactRayHit{};
    btVector3 dir = to - from;
    if (dir.length2() <= 0) return false;
    btVector3 unit = dir.normalized();
    for (int i = 0; i < 3; ++i) {
        // The broadphase tests its boxes with the inverse of the unit direction. A zero component
        // gets a huge value instead of a division by zero, and m_lambda_max is then the ray's
        // length in world units.
        v.m_rayDirectionInverse[i] = unit[i] == 0 ? BT_LARGE_FLOAT : 1 / unit[i];
        v.m_signs[i] = v.m_rayDirectionInverse[i] < 0;
    }
    v.m_lambda_max = unit.dot(dir);
    world.getBroadphase()->rayTest(from, to, v);
    return v.found;
}

} // namespace kerbside
