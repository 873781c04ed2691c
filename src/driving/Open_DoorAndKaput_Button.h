#pragma once
// The collapsible doors-and-hood button panel: toggles single hinged parts of the car and
// shows or hides its row of part buttons, flipping its own arrow icon.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Object;
class OpenCloseObjects;

class Open_DoorAndKaput_Button : public Component {
public:
    Ref<OpenCloseObjects> OpenClosemanager;
    Ref<Object> DoorGameObjcet; // the row of part buttons
    Ref<Object> Button;         // the panel toggle's icon
    bool isbool = false;        // true: the row is shown

    void ToggleObject(int objectIndex);
    void DoorGameOBjcetOpenclose();

    void onFrame() override;

    static void describe(TypeBuilder<Open_DoorAndKaput_Button>& t);
};

} // namespace kerbside
