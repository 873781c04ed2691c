#pragma once
// Opens and closes a panel from a control: the plain "show this window" / "close" buttons
// that need no game logic of their own.
//
//   {"type": "PanelSwitch", "target": "@Canvas/NotEnoughMoney"}
//   "onClick": [{"target": "@Canvas/NotEnoughMoney/Close", "call": "PanelSwitch.Hide"}]

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Object;

class PanelSwitch : public Component {
public:
    Ref<Object> target; // the panel; its own object when not set

    void Show() { SetShown(true); }
    void Hide() { SetShown(false); }
    void Toggle();
    void SetShown(bool shown);

    static void describe(TypeBuilder<PanelSwitch>& t);

private:
    // Null when the panel set is gone.
    Object* panel() const;
};

} // namespace kerbside
