#pragma once
// One row of obstacles and items that the obstacle set moves past the player; `level` is
// the obstacle difficulty it belongs to.

#include "platform/data/registry.h"

namespace kerbside {

class kx_ObstacleRow : public Component {
public:
    int level = 0;
    bool passed = false; // set once the player is behind it
    static void describe(TypeBuilder<kx_ObstacleRow>& t) {
        t.field("level", &kx_ObstacleRow::level);
    }
};

} // namespace kerbside
