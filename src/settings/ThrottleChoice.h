#pragma once
// The driving controls' options: the plain throttle button ("NORMAL GAS") or the gradual
// pedal ("GRADUAL"). The choice is kept in the store and shown at once on the scene's
// touch-button panel; panels of later scenes show it when they are enabled.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class TouchDrivingControls;

class ThrottleChoice : public Component {
public:
    // The touch-button panel; the scene's first one when not set.
    Ref<TouchDrivingControls> panel;

    // true chooses the plain button, false the gradual pedal.
    void kademeligazButton(bool isDipgaz);

    static void describe(TypeBuilder<ThrottleChoice>& t);
};

} // namespace kerbside
