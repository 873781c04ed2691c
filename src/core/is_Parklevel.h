#pragma once
// Switches a driving scene between parking mode ("ispark" = 0) and open-world mode
// ("ispark" = 1) by showing and hiding its interface objects; in parking mode the chase camera
// starts in its parking view. Other values change nothing.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class is_Parklevel : public Component {
public:
    Ref<Object> Levels;
    Ref<Object> parkPanel;
    Ref<Object> controllerPanel;
    Ref<Object> dashboardPanel;
    Ref<Object> optionsPanel;
    Ref<Object> carenterexit;
    Ref<Object> dooropenButton;
    Ref<Object> airButton;

    void onCreate() override;

    static void describe(TypeBuilder<is_Parklevel>& t);
};

} // namespace kerbside
