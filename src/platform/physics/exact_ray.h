#pragma once
// Ray casts solved exactly for boxes and spheres. Bullet's general convex cast loses
// precision on shapes much larger than the ray (a 400 m ground box under a wheel's 0.5 m
// ray), so the wheels and the queries cast through here. Internal (includes Bullet).

#include <btBulletCollisionCommon.h>

#include <functional>

namespace kerbside {

struct ExactRayHit {
    const btCollisionObject* object = nullptr;
    int childIndex = -1; // the compound child that was hit, or -1
    btScalar fraction = 1;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};
};

// Whether an object, or one child of a compound (childIndex >= 0), may be hit.
using RayFilter = std::function<bool(const btCollisionObject*, int childIndex)>;

// The nearest accepted hit between from and to.
bool castRayExact(btCollisionWorld& world, const btVector3& from, const btVector3& to,
                  const RayFilter& accept, ExactRayHit& hit);

} // namespace kerbside
