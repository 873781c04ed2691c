/*
 * Keeps the chosen index within the option list whenever a setter runs, notifies listeners only
 * when setValue really changes it, and translates option texts each time they are read.
 */
#include "platform/ui/dropdown.h"

#include "platform/data/registry.h"
#include "platform/platform.h"
#include "platform/world/world.h"

#include <algorithm>

namespace kerbside {

int Dropdown::clamp(int v) const {
    // With no options the upper bound would be -1, which std::clamp does not allow; with three, 7
    // becomes 2.
    if (options.empty()) return 0;
    return std::clamp(v, 0, static_cast<int>(options.size()) - 1);
}

void Dropdown::setValue(int v) {
    v = clamp(v);
    if (v == value_) return;
    // Stored before the event, so a handler that calls value() sees the new index.
    value_ = v;
    onValueChanged.invoke(value_);
}

void Dropdown::setValueWithoutNotify(int v) {
    value_ = clamp(v);
}

std::string Dropdown::optionText(int i) const {
    if (i < 0 || i >= static_cast<int>(options.size())) return {};
    // Options are fixed English texts, shown in the player's language.
    return world().platform().notices.say(options[i]);
}

std::string Dropdown::captionText() const {
    return optionText(value_);
}

void Dropdown::describe(TypeBuilder<Dropdown>& t) {
    t.field("options", &Dropdown::options);
    t.field("interactable", &Dropdown::interactable);
    t.field("value", &Dropdown::value_);
    t.field("onValueChanged", &Dropdown::onValueChanged);
}

} // namespace kerbside
