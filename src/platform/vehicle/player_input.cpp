/*
 * Registers the two control scheme settings as named fields; the component does no work per frame.
 */
#include "platform/vehicle/player_input.h"

#include "platform/data/registry.h"

namespace kerbside {

void PlayerInput::describe(TypeBuilder<PlayerInput>& t) {
    t.field("defaultControlScheme", &PlayerInput::defaultControlScheme);
    t.field("neverAutoSwitchControlSchemes", &PlayerInput::neverAutoSwitchControlSchemes);
}

} // namespace kerbside
