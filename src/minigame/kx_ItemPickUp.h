#pragma once
// A pick-up item: the player touching it scores one point and hands it back to the
// obstacle set two levels up (its row's parent).

#include "platform/scene/component.h"

namespace kerbside {

class kx_ItemPickUp : public Component {
public:
    void onTriggerEnter(Collider& other) override;
    // The pick-up itself, for tests and scripts.
    void Take();
};

} // namespace kerbside
