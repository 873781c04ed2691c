#pragma once
// An obstacle: the player touching it ends the run.

#include "platform/scene/component.h"
#include "platform/scene/object.h"

namespace kerbside {

class kx_ObstacleCollision : public Component {
public:
    void onTriggerEnter(Collider& other) override;
    void Hit(Object& by);
};

} // namespace kerbside
