#pragma once
// The level's looks: each style colours the sky, the fog and the level's materials. Style n
// beyond the list wraps round, so every new level still changes the look.

#include "platform/data/registry.h"

#include <glm/glm.hpp>

#include <vector>

namespace kerbside {

class Material;

struct LevelStyle {
    glm::vec4 skyTop{0.2f, 0.4f, 0.8f, 1.0f};
    glm::vec4 skyHorizon{0.7f, 0.8f, 0.9f, 1.0f};
    glm::vec4 fogColor{0.7f, 0.8f, 0.9f, 1.0f};
    glm::vec4 levelColor{1.0f};    // tints the materials
    glm::vec4 obstacleColor{1.0f}; // tints `obstacleMaterials`
    static void describe(TypeBuilder<LevelStyle>& t);
};

class kx_StyleChanger : public Component {
public:
    std::vector<LevelStyle> styles;
    std::vector<Material*> levelMaterials;
    std::vector<Material*> obstacleMaterials;

    void ChangeStyle(int style);
    int currentStyle() const { return current_; }

    static void describe(TypeBuilder<kx_StyleChanger>& t);

private:
    int current_ = -1;
};

} // namespace kerbside
