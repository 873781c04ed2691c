#pragma once
// An obstacle: the player touching it ends the run.

#include "platform/data/registry.h"

namespace kerbside {

class kx_ObstacleCollision : public Component {
public:
    void onTriggerEnter(Collider& other) override;
    void Hit(Object& by);
};

} // namespace kerbside
