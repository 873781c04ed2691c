/*
 * Switches the touch panel at once and saves the choice as 0 (plain button) or 1 (gradual pedal).
 * The panel it finds is kept for later presses, and the save happens even when there is none.
 */
#include "settings/ThrottleChoice.h"

#include "core/save_keys.h"
#include "platform/data/registry.h"
#include "platform/scene/scene.h"
#include "platform/store/store.h"
#include "platform/vehicle/touch_driving_controls.h"

namespace kerbside {

void ThrottleChoice::describe(TypeBuilder<ThrottleChoice>& t) {
    t.field("panel", &ThrottleChoice::panel);
    t.method("kademeligazButton", &ThrottleChoice::kademeligazButton);
}

void ThrottleChoice::kademeligazButton(bool isDipgaz) {
    if (!panel) panel = scene().findFirst<TouchDrivingControls>(true);
    if (TouchDrivingControls* controls = panel.get()) controls->showThrottleChoice(!isDipgaz);
    store().setInt(keys::gradualThrottle, isDipgaz ? 0 : 1);
}

} // namespace kerbside
