#pragma once
// A capsule collider: `height` is the whole length including both caps, along the axis
// `direction` (0 = X, 1 = Y, 2 = Z).

#include "platform/physics/collider.h"

namespace kerbside {

class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
    ShapeKey shapeKey() const override;

    static void describe(TypeBuilder<CapsuleCollider>& t);
};

} // namespace kerbside
