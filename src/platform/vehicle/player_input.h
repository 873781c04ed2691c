#pragma once
// The player's input settings on an object: the control scheme in use and whether the
// platform may switch schemes by itself when the player picks up another device. The schemes
// are the ways of driving (the on-screen controls of TouchDrivingControls, or keys and pad),
// so it sits with the vehicle package; platform/input/ is the input service itself.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <string>

namespace kerbside {

class PlayerInput : public Component {
public:
    std::string defaultControlScheme = "Touch";
    bool neverAutoSwitchControlSchemes = false;

    static void describe(TypeBuilder<PlayerInput>& t);
};

} // namespace kerbside
