/*
 * Enables level buttons from a stored count and drives a loading screen from a sequence that looks
 * at the load once per frame. The bar and the label both go through progressValue(), so they
 * agree.
 */
#include "driving/Level_Manager_park.h"

#include "core/save_keys.h"
#include "driving/level_common.h"
#include "platform/data/registry.h"
#include "platform/store/store.h"
#include "platform/ui/button.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

#include <algorithm>
#include <charconv>

namespace kerbside {

void Level_Manager_park::describe(TypeBuilder<Level_Manager_park>& t) {
    t.field("levelsUnlocked", &Level_Manager_park::levelsUnlocked);
    t.field("buttons", &Level_Manager_park::buttons);
    t.field("LoadingScreen", &Level_Manager_park::LoadingScreen);
    t.field("slider", &Level_Manager_park::slider);
    t.field("progressText", &Level_Manager_park::progressText);
    t.method("LoadLevel", &Level_Manager_park::LoadLevel);
}

void Level_Manager_park::onStart() {
    levelsUnlocked = store().getInt(keys::levelsUnlocked, 1);
    for (Button* b : buttons)
        if (b) b->interactable = false;
    // A stored 12 with 8 buttons opens 8 and a negative count opens none, so the loop stays inside
    // the list.
    const int open = std::clamp(levelsUnlocked, 0, static_cast<int>(buttons.size()));
    for (int i = 0; i < open; ++i)
        if (buttons[i]) buttons[i]->interactable = true;
}

float Level_Manager_park::progressValue(float progress) {
    // A progress of 0.9 already fills the bar: 0.18 gives 0.2, and anything above 0.9 is held at
    // 1.
    return std::clamp(progress / 0.9f, 0.0f, 1.0f);
}

std::string Level_Manager_park::progressLabel(float progress) {
    // The shortest text that reads back as the same number: 50, 55.555557, not rounded.
    char buffer[32];
    const float percent = progressValue(progress) * 100.0f;
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, percent);
    // to_chars writes no terminating zero, so the end pointer bounds the text; if it failed, the
    // label would be a bare "%".
    return std::string(buffer, ec == std::errc() ? end : buffer) + "%";
}

void Level_Manager_park::LoadLevel(int sceneIndex) {
    startSequence(LoadAsyncusly(sceneIndex));
    world().loadScene(sceneIndex);
}

Sequence Level_Manager_park::LoadAsyncusly(int sceneIndex) {
    auto load = world().loadSceneAsync(sceneIndex);
    setShown(LoadingScreen, true);
    while (load && !load->isDone) {
        const float p = progressValue(load->progress);
        if (slider) slider->setValue(p);
        if (progressText) progressText->text = progressLabel(load->progress);
        // Gives the frame back so the bar can be drawn; without it the loop would hold the game
        // until the load ended.
        co_await nextFrame();
    }
    // A failed load leaves the player in this scene, so the loading screen must not stay over it.
    if (load && load->failed) setShown(LoadingScreen, false);
}

} // namespace kerbside
