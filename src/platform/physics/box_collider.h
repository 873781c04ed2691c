#pragma once
// A box collider: `size` along the object's axes, around `center`.

#include "platform/physics/collider.h"

namespace kerbside {

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};

    std::unique_ptr<btCollisionShape> createShape(glm::vec3 scale) const override;
    ShapeKey shapeKey() const override;

    static void describe(TypeBuilder<BoxCollider>& t);
};

} // namespace kerbside
