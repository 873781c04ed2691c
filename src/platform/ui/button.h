#pragma once
// A button: taps call its onClick bindings while it is interactable.

#include "platform/data/event.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {

class Button : public Component {
public:
    bool interactable = true;
    Event<> onClick;

    // A tap: runs the bindings when the button is visible and interactable. Returns whether
    // it ran.
    bool click();

    static void describe(TypeBuilder<Button>& t);
};

} // namespace kerbside
