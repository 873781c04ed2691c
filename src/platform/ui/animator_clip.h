#pragma once
// One named clip of an Animator: its length, and the scale and image alpha it moves between.

#include "platform/data/type_builder_fwd.h"

#include <glm/glm.hpp>

#include <string>

namespace kerbside {

struct AnimatorClip {
    std::string name;
    float length = 0.5f; // seconds
    glm::vec3 scaleFrom{1.0f};
    glm::vec3 scaleTo{1.0f};
    float alphaFrom = 1.0f; // the object's Image, when it has one
    float alphaTo = 1.0f;

    static void describe(TypeBuilder<AnimatorClip>& t);
};

} // namespace kerbside
