/*
 * Stores a changed state before notifying, so listeners that read isOn() see the new one; an
 * unchanged state notifies nobody.
 */
#include "platform/ui/toggle.h"

#include "platform/data/registry.h"

namespace kerbside {

void Toggle::setIsOn(bool on) {
    if (on == isOn_) return;
    isOn_ = on;
    onValueChanged.invoke(isOn_);
}

void Toggle::describe(TypeBuilder<Toggle>& t) {
    t.field("interactable", &Toggle::interactable);
    t.field("isOn", &Toggle::isOn_);
    t.field("onValueChanged", &Toggle::onValueChanged);
}

} // namespace kerbside
