#pragma once
// A pose for one of the framework's animated parts: which object, and where it goes.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>

namespace kerbside {

struct kx_DynamicInfo {
    Ref<Object> Transform;
    glm::vec3 Position{0.0f};
    glm::vec3 Rotation{0.0f}; // Euler degrees
    glm::vec3 Scale{1.0f};

    static void describe(TypeBuilder<kx_DynamicInfo>& t);
};

} // namespace kerbside
