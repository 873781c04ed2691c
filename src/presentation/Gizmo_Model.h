#pragma once
// An authoring marker; draws nothing in the running game.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>

namespace kerbside {
class Gizmo_Model : public Component {
public:
    glm::vec4 GColor{1.0f};
    float GSize = 1.0f;
    glm::vec3 Size{1.0f};
    static void describe(TypeBuilder<Gizmo_Model>& t);
};

} // namespace kerbside
