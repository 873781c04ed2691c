#pragma once
// The air suspension panel: front and rear suspension distance of the player's car, changed
// live and optionally coupled front to rear. Nothing is stored and nothing is paid.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Object;
class Image;

class AirSysyem : public Component {
public:
    Ref<Object> AirPanel;
    bool isbool = false;   // panel open
    bool islocked = false; // front and rear coupled
    Ref<Image> islockedButton;

    // Bound to the two sliders' change; each takes the slider's value.
    void SetFrontSuspensionDistancesBySlider(float value);
    void SetRearSuspensionDistancesBySlider(float value);
    void isLockedButton();
    void AirpanelOpenCloseButton();

    void onFrame() override;

    static void describe(TypeBuilder<AirSysyem>& t);
};

} // namespace kerbside
