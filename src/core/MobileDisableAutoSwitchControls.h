#pragma once
// Stops the player-input component on this object from switching control schemes by itself
// (a stray key press on a phone with a keyboard would otherwise hide the touch controls).

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class PlayerInput;

class MobileDisableAutoSwitchControls : public Component {
public:
    Ref<PlayerInput> playerInput;

    void onStart() override;
    void DisableAutoSwitchControls();

    static void describe(TypeBuilder<MobileDisableAutoSwitchControls>& t);
};

} // namespace kerbside
