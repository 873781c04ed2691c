/*
 * Enters the settings components into the registry, each under a text equal to its class name,
 * after setting the registry's folder to "settings". A further component needs both its header
 * included here and its own addComponent line.
 */
#include "settings/settings_components.h"

#include "platform/data/registry.h"
#include "settings/ControlsPanel.h"
#include "settings/GameLanguage.h"
#include "settings/Say.h"
#include "settings/SliderResolution.h"
#include "settings/SoundController.h"
#include "settings/Test.h"
#include "settings/ThrottleChoice.h"

namespace kerbside {

void registerSettingsComponents(ComponentRegistry& r) {
    r.setFolder("settings");
    r.addComponent<ControlsPanel>("ControlsPanel");
    r.addComponent<GameLanguage>("GameLanguage");
    r.addComponent<Say>("Say");
    r.addComponent<Test>("Test");
    r.addComponent<SliderResolution>("SliderResolution");
    r.addComponent<SoundController>("SoundController");
    r.addComponent<ThrottleChoice>("ThrottleChoice");
}

} // namespace kerbside
