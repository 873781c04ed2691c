#pragma once
// Makes a dropdown or a text field show what is set when it is shown: a setting of the
// platform ("quality", the device's quality level) or a store key (an int for a dropdown, a
// string for a field). Nothing is notified: showing a value does not choose it again.
// With Auto chosen, the quality's `autoText` says what Auto is drawing at ("Medium · 80 %",
// the level named as the dropdown names it); it is empty for a fixed level.
//
//   {"type": "SettingView", "setting": "quality", "autoText": "@Canvas/Settings/AutoChoice"}
//   {"type": "SettingView", "key": "mobilcontroller"}
//   {"type": "SettingView", "key": "PlayerNickname", "emptyValue": "User Name"}

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>

namespace kerbside {

class Text;

class SettingView : public Component {
public:
    std::string setting; // "quality", or empty when `key` is used
    std::string key;
    Ref<Text> autoText;
    // A stored string that stands for none (a default the game wrote): the field shows
    // empty, so its placeholder reads in the player's language.
    std::string emptyValue;

    void onStart() override { show(); }
    void onEnable() override { show(); }
    void onFrame() override;
    // Puts the current value on the control of this object.
    void show();
    // Stores a dropdown's choice under `key` (bound to its value-changed event).
    void keep(int value);

    static void describe(TypeBuilder<SettingView>& t);

private:
    bool warned_ = false;
};

} // namespace kerbside
