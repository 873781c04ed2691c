#pragma once
// The level's looks: each style colours the sky, the fog and the level's materials. Style n
// beyond the list wraps round, so every new level still changes the look.

#include "minigame/LevelStyle.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>

#include <vector>

namespace kerbside {

class Material;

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
