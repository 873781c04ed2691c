#pragma once
// A sphere collider of `radius` around `center`.

#include "platform/physics/collider.h"

namespace kerbside {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
    ShapeKey shapeKey() const override;

    static void describe(TypeBuilder<SphereCollider>& t);
};

} // namespace kerbside
