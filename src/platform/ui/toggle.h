/*
 * Holds an on/off state with two setters, one that notifies on a real change and one that stays
 * silent.
 */
#pragma once
// An on/off switch.

#include "platform/data/event.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

namespace kerbside {

class Toggle : public Component {
public:
    bool interactable = true;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void setIsOnWithoutNotify(bool on) { isOn_ = on; }

    static void describe(TypeBuilder<Toggle>& t);

private:
    bool isOn_ = false;
};

} // namespace kerbside
