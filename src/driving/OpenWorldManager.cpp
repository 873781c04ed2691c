/*
 * Switches between driving, the pause panel and the settings panel, using the world's time scale
 * to halt the game. paused() sets the scale to 0, and Continue(), Retry() and Exit() set it back
 * to 1. The two settings buttons only swap panels, so the game stays halted while the player is in
 * the settings.
 */
#include "driving/OpenWorldManager.h"

#include "platform/data/registry.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/world/world.h"

namespace kerbside {

namespace {

void show(Object* panel, bool on) {
    if (panel) panel->setActive(on);
}

} // namespace

void OpenWorldManager::describe(TypeBuilder<OpenWorldManager>& t) {
    t.field("garageName", &OpenWorldManager::garageName);
    t.field("pausePanel", &OpenWorldManager::pausePanel);
    t.field("onPause", &OpenWorldManager::onPause);
    t.field("onContinue", &OpenWorldManager::onContinue);
    t.field("SettingPanel", &OpenWorldManager::SettingPanel);
    t.method("paused", &OpenWorldManager::paused);
    t.method("Continue", &OpenWorldManager::Continue);
    t.method("settingButton", &OpenWorldManager::settingButton);
    t.method("settingBackButton", &OpenWorldManager::settingBackButton);
    t.method("Retry", &OpenWorldManager::Retry);
    t.method("Exit", &OpenWorldManager::Exit);
}

void OpenWorldManager::paused() {
    show(pausePanel, true);
    show(SettingPanel, false);
    world().time().timeScale = 0.0f;
    // Invoked last, so listeners find the panels and the time scale already changed; Continue()
    // keeps the same order.
    onPause.invoke();
}

void OpenWorldManager::Continue() {
    world().time().timeScale = 1.0f;
    show(pausePanel, false);
    show(SettingPanel, false);
    onContinue.invoke();
}

void OpenWorldManager::settingButton() {
    show(pausePanel, false);
    show(SettingPanel, true);
}

void OpenWorldManager::settingBackButton() {
    show(pausePanel, true);
    show(SettingPanel, false);
}

void OpenWorldManager::Retry() {
    world().time().timeScale = 1.0f;
    // Loading the active scene by its own name starts the drive over, whichever scene this
    // component sits in.
    world().loadScene(scene().name());
}

void OpenWorldManager::Exit() {
    world().time().timeScale = 1.0f;
    world().loadScene(garageName);
}

} // namespace kerbside
