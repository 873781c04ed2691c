#pragma once
// Makes a dropdown or a text field show what is set when it is shown: a setting of the
// platform ("quality", the device's quality level) or a store key (an int for a dropdown, a
// string for a field). Nothing is notified: showing a value does not choose it again.
//
//   {"type": "SettingView", "setting": "quality"}
//   {"type": "SettingView", "key": "mobilcontroller"}

#include "platform/data/registry.h"

#include <string>

namespace kerbside {

class SettingView : public Component {
public:
    std::string setting; // "quality", or empty when `key` is used
    std::string key;

    void onStart() override { show(); }
    void onEnable() override { show(); }
    // Puts the current value on the control of this object.
    void show();
    // Stores a dropdown's choice under `key` (bound to its value-changed event).
    void keep(int value);

    static void describe(TypeBuilder<SettingView>& t);

private:
    bool warned_ = false;
};

} // namespace kerbside
