#pragma once
// A choice among text options; the value is the index of the chosen option.

#include "platform/data/event.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace kerbside {

class Dropdown : public Component {
public:
    std::vector<std::string> options;
    bool interactable = true;
    Event<int> onValueChanged;

    int value() const { return value_; }
    // Clamped to the options; notifies when the value changed.
    void setValue(int v);
    void setValueWithoutNotify(int v);
    // The chosen option, and option i, as shown (in the player's language).
    std::string captionText() const;
    std::string optionText(int i) const;

    static void describe(TypeBuilder<Dropdown>& t);

private:
    int clamp(int v) const;
    int value_ = 0;
};

} // namespace kerbside
