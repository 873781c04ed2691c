/*
 * Scales the full size, makes it positive and halves it, since Bullet boxes take half extents; the
 * key holds the unscaled fields.
 */
#include "platform/physics/box_collider.h"
#include "platform/data/registry.h"
#include "platform/physics/shape_util.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace kerbside {

std::unique_ptr<btCollisionShape> BoxCollider::createShape(glm::vec3 scale) const {
    // Size 2 at scale -3 gives half 3; a flat side gets the minimum extent.
    glm::vec3 half = glm::max(glm::abs(size * scale) * 0.5f, glm::vec3(shape::minExtent));
    auto shape = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Keep the collision margin inside small boxes.
    shape->setMargin(std::min(0.04f, std::min({half.x, half.y, half.z}) * 0.5f));
    return shape;
}

Collider::ShapeKey BoxCollider::shapeKey() const {
    // The leading 1 sets a box apart from a capsule, which has 3 there.
    return {1, size.x, size.y, size.z, center.x, center.y, center.z, isTrigger ? 1.0f : 0.0f};
}

void BoxCollider::describe(TypeBuilder<BoxCollider>& t) {
    describeCollider(t);
    t.field("size", &BoxCollider::size);
}

} // namespace kerbside
