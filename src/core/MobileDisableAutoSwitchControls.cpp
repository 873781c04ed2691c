/*
 * Sets a flag on a PlayerInput at start so that it keeps its current control scheme. The method
 * that does it is also registered by name, next to the field it works on.
 */
#include "core/MobileDisableAutoSwitchControls.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/vehicle/player_input.h"

namespace kerbside {

void MobileDisableAutoSwitchControls::describe(TypeBuilder<MobileDisableAutoSwitchControls>& t) {
    t.field("playerInput", &MobileDisableAutoSwitchControls::playerInput);
    t.method("DisableAutoSwitchControls",
             &MobileDisableAutoSwitchControls::DisableAutoSwitchControls);
}

void MobileDisableAutoSwitchControls::onStart() {
    // A reference that is already set wins; only an empty one is looked up on this object.
    if (!playerInput) playerInput = object().get<PlayerInput>();
    DisableAutoSwitchControls();
}

void MobileDisableAutoSwitchControls::DisableAutoSwitchControls() {
    if (!playerInput) {
        logging::warning(object().path() + ": MobileDisableAutoSwitchControls has no playerInput");
        return;
    }
    playerInput->neverAutoSwitchControlSchemes = true;
}

} // namespace kerbside
