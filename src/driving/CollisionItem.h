#pragma once
// A plain obstacle of a parking level (cone, barrier): when the player's car hits it, the
// alarm sounds, the level is lost, the car is stopped and the level manager removed. It
// re-arms three seconds after a hit.

#include "driving/level_common.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/sequence.h"

namespace kerbside {

class LevelManager;

class CollisionItem : public Component {
public:
    Ref<LevelManager> triggerManager;
    bool CanCollid = false; // true while the obstacle ignores contacts

    // Re-arms the obstacle after three seconds.
    Sequence HealtyCol();

    void onStart() override;
    void onCollisionEnter(const Collision& collision) override;

    static void describe(TypeBuilder<CollisionItem>& t);

private:
    LevelLinks links_;
};

} // namespace kerbside
