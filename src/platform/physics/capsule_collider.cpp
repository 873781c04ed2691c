/*
 * Fits a capsule to the object's scale: the chosen axis stretches the length, and the larger of
 * the other two the radius, because Bullet's capsules have a round section.
 */
#include "platform/physics/capsule_collider.h"
#include "platform/data/registry.h"
#include "platform/physics/shape_util.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace kerbside {

std::unique_ptr<btCollisionShape> CapsuleCollider::createShape(glm::vec3 scale) const {
    // Keeps the index into `scale` in range; a direction of 5 counts as Z.
    int axis = std::clamp(direction, 0, 2);
    float along = std::abs(scale[axis]);
    float across = 0.0f;
    for (int i = 0; i < 3; ++i)
        if (i != axis) across = std::max(across, std::abs(scale[i]));
    // Bullet's height leaves out the caps, so they come off below. Radius 0.5 and height 2 along Y
    // at scale (1, 3, 2) give r = 1 and middle = 6 - 2 = 4.
    float r = std::max(std::abs(radius) * across, shape::minExtent);
    // The cylinder part between the caps; a capsule shorter than its caps is a sphere.
    float middle = std::max(std::abs(height) * along - 2.0f * r, 0.0f);
    switch (axis) {
    case 0:
        return std::make_unique<btCapsuleShapeX>(r, middle);
    case 2:
        return std::make_unique<btCapsuleShapeZ>(r, middle);
    default:
        return std::make_unique<btCapsuleShape>(r, middle);
    }
}

Collider::ShapeKey CapsuleCollider::shapeKey() const {
    return {3,        radius,   height,   static_cast<float>(direction),
            center.x, center.y, center.z, isTrigger ? 1.0f : 0.0f};
}

void CapsuleCollider::describe(TypeBuilder<CapsuleCollider>& t) {
    describeCollider(t);
    t.field("radius", &CapsuleCollider::radius);
    t.field("height", &CapsuleCollider::height);
    t.field("direction", &CapsuleCollider::direction);
}

} // namespace kerbside
