/*
 * Runs the mini-game's menu, where the player picks mode, sound, volume and quality and sees the
 * scores. The choices live in the store under keys shared with the game manager, not in members
 * here. A change is written to the store first, then refresh() reads everything back and updates
 * the labels and the listener volume, so a new setting needs both steps.
 */
#include "minigame/kx_MenuManager.h"

#include "minigame/MiniGame1Tutorial.h"
#include "minigame/kx_GameManager.h"
#include "minigame/say_words.h"
#include "platform/audio/audio_mixer.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/store/store.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace kerbside {

void kx_MenuManager::describe(TypeBuilder<kx_MenuManager>& t) {
    t.field("modeText", &kx_MenuManager::modeText);
    t.field("soundText", &kx_MenuManager::soundText);
    t.field("qualityText", &kx_MenuManager::qualityText);
    t.field("bestText", &kx_MenuManager::bestText);
    t.field("lastText", &kx_MenuManager::lastText);
    t.field("volumeSlider", &kx_MenuManager::volumeSlider);
    t.field("tutorial", &kx_MenuManager::tutorial);
    t.field("gameScene", &kx_MenuManager::gameScene);
    t.field("garageScene", &kx_MenuManager::garageScene);
    t.method("SetMode", &kx_MenuManager::SetMode);
    t.method("ToggleSound", &kx_MenuManager::ToggleSound);
    t.method("SetVolume", &kx_MenuManager::SetVolume);
    t.method("ToggleQuality", &kx_MenuManager::ToggleQuality);
    t.method("Play", &kx_MenuManager::Play);
    t.method("BackToGarage", &kx_MenuManager::BackToGarage);
}

void kx_MenuManager::onCreate() {
    if (Slider* s = volumeSlider.get()) {
        float v = store().getFloat(kx_GameManager::VolumeKey, 1.0f);
        // An infinite or NaN stored value becomes full volume, and 1.7 becomes 1.0.
        s->setValue(std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f);
        // Added after setValue, so placing the slider at its start position does not go through
        // SetVolume. The id is kept for onDestroy.
        listener_ = s->onValueChanged.addListener([this](float v) { SetVolume(v); });
    }
    refresh();
    if (MiniGame1Tutorial* tut = tutorial.get()) tut->NextAnimation("ChooseMode", 1.0f);
}

void kx_MenuManager::onDestroy() {
    // The listener captures this, so it must not outlive the menu.
    if (Slider* s = volumeSlider.get()) s->onValueChanged.removeListener(listener_);
}

void kx_MenuManager::SetMode(int mode) {
    // 1 is pick-up and 2 is free; other numbers leave the stored mode untouched.
    if (mode != 1 && mode != 2) {
        logging::warning("kx_MenuManager: no game mode " + std::to_string(mode));
        return;
    }
    store().setInt(kx_GameManager::ModeKey, mode);
    refresh();
    if (MiniGame1Tutorial* tut = tutorial.get()) tut->NextAnimation("PressPlay", 1.0f);
}

void kx_MenuManager::ToggleSound() {
    // A missing key counts as on, so the first toggle on an empty store writes 0.
    bool on = store().getInt(kx_GameManager::SoundKey, 1) == 1;
    store().setInt(kx_GameManager::SoundKey, on ? 0 : 1);
    refresh();
}

void kx_MenuManager::SetVolume(float volume) {
    // Checked before the clamp, because NaN compares false with both limits and would pass through
    // it into the store.
    if (!std::isfinite(volume)) return;
    volume = std::clamp(volume, 0.0f, 1.0f);
    store().setFloat(kx_GameManager::VolumeKey, volume);
    refresh();
}

void kx_MenuManager::ToggleQuality() {
    // A missing key counts as low, so the first toggle switches to high.
    bool low = store().getInt(kx_GameManager::QualityKey, 1) == 1;
    store().setInt(kx_GameManager::QualityKey, low ? 0 : 1);
    refresh();
}

void kx_MenuManager::Play() {
    world().loadScene(gameScene);
}

void kx_MenuManager::BackToGarage() {
    world().loadScene(garageScene);
}

// Muting changes only the listener: with 0.6 stored and sound off it gets 0, and turning sound on
// brings back 0.6.
void kx_MenuManager::refresh() {
    const Store& s = store();
    bool free = s.getInt(kx_GameManager::ModeKey, 1) == 2;
    bool sound = s.getInt(kx_GameManager::SoundKey, 1) == 1;
    float volume = s.getFloat(kx_GameManager::VolumeKey, 1.0f);
    if (!std::isfinite(volume)) volume = 1.0f;
    volume = std::clamp(volume, 0.0f, 1.0f);
    // The menu plays no music of its own, but it sounds as the game will.
    world().platform().audio->setListenerVolume(sound ? volume : 0.0f);
    if (Text* t = modeText.get()) t->text = sayWords(*this, free ? "Mode: Free" : "Mode: Pick Up");
    if (Text* t = soundText.get()) t->text = sayWords(*this, sound ? "Sound: On" : "Sound: Off");
    if (Text* t = qualityText.get())
        t->text = sayWords(*this, s.getInt(kx_GameManager::QualityKey, 1) == 1 ? "Quality: Low"
                                                                               : "Quality: High");
    // The two modes keep separate scores, so changing the mode also changes the numbers shown; a
    // score not yet stored reads as 0.
    const char* best = free ? kx_GameManager::BestProgresiveKey : kx_GameManager::BestKey;
    const char* last = free ? kx_GameManager::LastProgresiveKey : kx_GameManager::LastKey;
    if (Text* t = bestText.get()) t->text = sayWithNumber(*this, "Best: %s", s.getInt(best, 0));
    if (Text* t = lastText.get()) t->text = sayWithNumber(*this, "Last: %s", s.getInt(last, 0));
}

} // namespace kerbside
