#pragma once
// One look of the mini-game's level: sky, fog and material tints.

#include "platform/data/type_builder_fwd.h"

#include <glm/glm.hpp>

namespace kerbside {

struct LevelStyle {
    glm::vec4 skyTop{0.2f, 0.4f, 0.8f, 1.0f};
    glm::vec4 skyHorizon{0.7f, 0.8f, 0.9f, 1.0f};
    glm::vec4 fogColor{0.7f, 0.8f, 0.9f, 1.0f};
    glm::vec4 levelColor{1.0f};    // tints the materials
    glm::vec4 obstacleColor{1.0f}; // tints `obstacleMaterials`
    static void describe(TypeBuilder<LevelStyle>& t);
};

} // namespace kerbside
