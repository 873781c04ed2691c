/*
 * Runs the click bindings only if the button is interactable, active and enabled, and tells the
 * caller whether they ran.
 */
#include "platform/ui/button.h"

#include "platform/data/registry.h"
#include "platform/scene/object.h"

namespace kerbside {

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    onClick.invoke();
    return true;
}

void Button::describe(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable);
    t.field("onClick", &Button::onClick);
}

} // namespace kerbside
