/*
 * Keeps one bit per driving key in the store and shows the bar until all five are set. onFrame
 * adds the bits for the controls in use, then show reads them back and decides.
 */
#include "driving/KeyHintBar.h"

#include "platform/data/registry.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/vehicle/touch_driving_controls.h"
#include "platform/world/world.h"

namespace kerbside {

void KeyHintBar::describe(TypeBuilder<KeyHintBar>& t) {
    t.field("bar", &KeyHintBar::bar);
}

void KeyHintBar::onStart() {
    show();
}

void KeyHintBar::onFrame() {
    const DrivingInput& d = world().platform().input.driving();
    int learnt = store().getInt(keyHintsLearntKey, 0);
    // Bits are only added: a stored 3 (throttle and brake) becomes 7 after steering left, and 31
    // equals allLearnt.
    int now = learnt;
    if (d.throttle > 0.0f) now |= 1;
    if (d.brake > 0.0f) now |= 2;
    if (d.steer < 0.0f) now |= 4;
    if (d.steer > 0.0f) now |= 8;
    if (d.handbrake > 0.0f) now |= 16;
    // Writing only on a change spares the store a write every frame.
    if (now != learnt) store().setInt(keyHintsLearntKey, now);
    show();
}

void KeyHintBar::show() {
    Object* b = bar.get();
    // The component's own object is refused as the bar, so show never deactivates the object it
    // runs on.
    if (!b || b == &object()) return;
    bool learnt = (store().getInt(keyHintsLearntKey, 0) & allLearnt) == allLearnt;
    bool touch = false;
    for (TouchDrivingControls* c : scene().findAll<TouchDrivingControls>())
        touch = touch || c->drawn();
    bool wanted = !learnt && !touch;
    b->setActive(wanted);
}

} // namespace kerbside
