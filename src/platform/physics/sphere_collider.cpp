/*
 * Builds the Bullet sphere from a collider's radius and its object's scale, and supplies its shape
 * key and field list.
 */
#include "platform/physics/sphere_collider.h"
#include "platform/data/registry.h"
#include "platform/physics/shape_util.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace kerbside {

std::unique_ptr<btCollisionShape> SphereCollider::createShape(glm::vec3 scale) const {
    // A sphere cannot stretch, so the largest absolute axis counts: radius 0.5 at scale (1, -3, 2)
    // gives 1.5.
    return std::make_unique<btSphereShape>(
        std::max(std::abs(radius) * shape::largest(scale), shape::minExtent));
}

Collider::ShapeKey SphereCollider::shapeKey() const {
    return {2, radius, 0, 0, center.x, center.y, center.z, isTrigger ? 1.0f : 0.0f};
}

void SphereCollider::describe(TypeBuilder<SphereCollider>& t) {
    describeCollider(t);
    t.field("radius", &SphereCollider::radius);
}

} // namespace kerbside
