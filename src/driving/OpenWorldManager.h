#pragma once
// The pause and settings panels of the driving scenes, and the ways out of them: back to
// the drive, the same scene again, or the garage.

#include "platform/data/event.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>

namespace kerbside {

class Object;

class OpenWorldManager : public Component {
public:
    std::string garageName = "MainMenu";
    Ref<Object> pausePanel;
    Ref<Object> SettingPanel;
    // Told when the drive pauses and when it goes on (the scene silences its sound here).
    Event<> onPause;
    Event<> onContinue;

    // Shows the pause panel and stops game time.
    void paused();
    void Continue();
    void settingButton();
    void settingBackButton();
    // Both restore normal time first, so the next scene never starts paused.
    void Retry();
    void Exit();

    static void describe(TypeBuilder<OpenWorldManager>& t);
};

} // namespace kerbside
