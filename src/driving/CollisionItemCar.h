#pragma once
// A parked car standing in a parking level: when the player's car hits it, its alarm lights
// start blinking for good and its own alarm sounds, the level is lost and the level manager
// removed. Unlike a plain obstacle it leaves the driving panels up and the car running. It
// re-arms three seconds after a hit.

#include "driving/level_common.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/sequence.h"

#include <vector>

namespace kerbside {

class LevelManager;
class Light;

class CollisionItemCar : public Component {
public:
    Ref<LevelManager> triggerManager;
    bool CanCollid = false;
    std::vector<Ref<Light>> AlarmLights;
    float AlarmDelay = 1.0f; // seconds between two toggles of the alarm lights

    // Re-arms the obstacle after three seconds.
    Sequence CanCollids();
    // Blinks the alarm lights for as long as the car exists.
    Sequence CarAlarm();

    void onStart() override;
    void onCollisionEnter(const Collision& collision) override;

    static void describe(TypeBuilder<CollisionItemCar>& t);

private:
    LevelLinks links_;
    bool alarmRunning_ = false;
};

} // namespace kerbside
