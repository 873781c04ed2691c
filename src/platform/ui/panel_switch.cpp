#include "platform/ui/panel_switch.h"

#include "platform/scene/object.h"

namespace kerbside {

Object& PanelSwitch::panel() const {
    return target ? *target : object();
}

void PanelSwitch::Toggle() {
    SetShown(!panel().activeSelf());
}

void PanelSwitch::SetShown(bool shown) {
    panel().setActive(shown);
}

void PanelSwitch::describe(TypeBuilder<PanelSwitch>& t) {
    t.field("target", &PanelSwitch::target);
    t.method("Show", &PanelSwitch::Show);
    t.method("Hide", &PanelSwitch::Hide);
    t.method("Toggle", &PanelSwitch::Toggle);
    t.method("SetShown", &PanelSwitch::SetShown);
}

} // namespace kerbside
