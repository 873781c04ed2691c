#pragma once
// Where the level sits for one side of the screen, for the side changer.

#include "platform/data/type_builder_fwd.h"

#include <glm/glm.hpp>

namespace kerbside {

enum class LevelSides { Left = 0, Right = 1, Up = 2, Down = 3 };

struct kx_SidesInfo {
    LevelSides Side = LevelSides::Down;
    LevelSides Oposite = LevelSides::Up;
    glm::vec3 LevelPosition{0.0f};
    glm::vec3 LevelRotation{0.0f}; // Euler degrees
    float YOffSet = 0.0f;

    static void describe(TypeBuilder<kx_SidesInfo>& t);
};

} // namespace kerbside
