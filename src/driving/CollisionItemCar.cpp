#include "driving/CollisionItemCar.h"

#include "driving/LevelManager.h"
#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/physics/collision.h"
#include "platform/render/light.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"

#include <algorithm>

namespace kerbside {

void CollisionItemCar::describe(TypeBuilder<CollisionItemCar>& t) {
    t.field("triggerManager", &CollisionItemCar::triggerManager);
    t.field("CanCollid", &CollisionItemCar::CanCollid);
    t.field("AlarmLights", &CollisionItemCar::AlarmLights);
    t.field("AlarmDelay", &CollisionItemCar::AlarmDelay);
}

void CollisionItemCar::onStart() {
    // The alarm lights stay dark until the car is hit.
    for (Light* light : AlarmLights)
        if (light) light->setEnabled(false);
    triggerManager = findLevelManager(*this);
    if (triggerManager) links_ = LevelLinks::of(*triggerManager);
}

Sequence CollisionItemCar::CanCollids() {
    co_await wait(3.0);
    CanCollid = false;
}

Sequence CollisionItemCar::CarAlarm() {
    // A delay of zero or less would blink without ever yielding time; one frame is the least.
    for (;;) {
        for (Light* light : AlarmLights)
            if (light) light->setEnabled(!light->enabled());
        if (AlarmDelay > 0.0f)
            co_await wait(AlarmDelay);
        else
            co_await nextFrame();
    }
}

void CollisionItemCar::onCollisionEnter(const Collision& collision) {
    if (!collision.other || !collision.other->compareTag("Player") || CanCollid) return;
    if (triggerManager) links_ = LevelLinks::of(*triggerManager);

    if (links_.alarmSound) links_.alarmSound->play();
    // One blinking sequence is enough: a second one would cancel the first one's toggles.
    if (!alarmRunning_) {
        alarmRunning_ = true;
        startSequence(CarAlarm());
    }
    if (AudioSource* own = object().get<AudioSource>())
        own->play();
    else
        logging::warning(object().path() + ": parked car has no alarm sound");
    CanCollid = true;
    startSequence(CanCollids());

    tellLossReason(links_.loseMenu, lossByParkedCar);
    setShown(links_.loseMenu, true);

    if (triggerManager) scene().destroy(*triggerManager);
}

} // namespace kerbside
