#include "platform/ui/panel_switch.h"

#include "platform/data/registry.h"
#include "platform/scene/object.h"

namespace kerbside {

Object* PanelSwitch::panel() const {
    // A panel that was set and is gone is not swapped for this switch's own object.
    return target.assigned() ? target.get() : &object();
}

void PanelSwitch::Toggle() {
    if (Object* p = panel()) SetShown(!p->activeSelf());
}

void PanelSwitch::SetShown(bool shown) {
    if (Object* p = panel()) p->setActive(shown);
}

void PanelSwitch::describe(TypeBuilder<PanelSwitch>& t) {
    t.field("target", &PanelSwitch::target);
    t.method("Show", &PanelSwitch::Show);
    t.method("Hide", &PanelSwitch::Hide);
    t.method("Toggle", &PanelSwitch::Toggle);
    t.method("SetShown", &PanelSwitch::SetShown);
}

} // namespace kerbside
