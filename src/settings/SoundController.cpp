/*
 * Keeps the mixer's master level, the stored slider position and the slider itself in step.
 * Positions run from 0 to 1 and are what gets stored; they are converted to a mixer level just
 * before reaching the mixer. Creation finds the audio objects, attaches the slider listener and
 * then applies the stored position, and resuming after a pause applies it again.
 */
#include "settings/SoundController.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/store/store.h"
#include "platform/ui/slider.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

namespace {

constexpr float kSilence = -80.0f;

} // namespace

void SoundController::describe(TypeBuilder<SoundController>& t) {
    t.field("volumeSlider", &SoundController::volumeSlider);
    t.field("buttonclick", &SoundController::buttonclick);
    t.field("erase", &SoundController::erase);
    t.method("SetMasterVolume", &SoundController::SetMasterVolume);
    t.method("OnVolumeSliderChanged", &SoundController::OnVolumeSliderChanged);
    t.method("PauseAudio", &SoundController::PauseAudio);
    t.method("ResumeAudio", &SoundController::ResumeAudio);
    t.method("buttonClick", &SoundController::buttonClick);
}

float SoundController::ConvertToAudioMixerValue(float value) {
    // Not a number is no position at all: silent, never a NaN level for the mixer.
    if (!(value >= 0.0f)) return kSilence;
    // A straight line from position to level: 0 gives -80, 0.5 gives -40 and 1 gives 0. Positions
    // above 1 count as 1.
    return std::min(value, 1.0f) * 80.0f - 80.0f;
}

void SoundController::SetMasterVolume(float volume) {
    if (!audioMixer) return;
    if (!std::isfinite(volume)) {
        logging::warning("a master volume that is not a number was ignored");
        return;
    }
    audioMixer->setFloat("volume", volume);
}

void SoundController::OnVolumeSliderChanged(float value) {
    if (!std::isfinite(value)) {
        logging::warning("volume slider position is not a number; ignored");
        return;
    }
    SetMasterVolume(ConvertToAudioMixerValue(value));
    // The position is stored as received, not the converted level, because applyStoredVolume()
    // converts it again when reading.
    store().setFloat(VolumeKey, value);
    // A slider notifies only when its value changes, so this never calls back here for the
    // value it already holds.
    if (Slider* slider = volumeSlider.get()) slider->setValue(value);
}

void SoundController::PauseAudio() {
    // Bypasses the store and the slider, so the player's choice survives for ResumeAudio to
    // restore.
    SetMasterVolume(kSilence);
}

void SoundController::ResumeAudio() {
    applyStoredVolume("on resume");
}

void SoundController::buttonClick() {
    AudioSource* source = audioSource.get();
    if (source && buttonclick) source->playOneShot(buttonclick);
}

void SoundController::applyStoredVolume(const char* when) {
    Slider* slider = volumeSlider.get();
    if (store().hasKey(VolumeKey)) {
        float v = store().getFloat(VolumeKey, 1.0f);
        if (std::isfinite(v)) {
            // The mixer is set directly because the slider may be absent, or may already hold this
            // value and so not notify.
            SetMasterVolume(ConvertToAudioMixerValue(v));
            if (slider) slider->setValue(v);
            return;
        }
        // A NaN would pass "below 0" and min() and reach the mixer: treat it as no choice.
        logging::warning(std::string("stored \"") + VolumeKey + "\" is not a number " + when +
                         "; full volume");
    }
    // With the listener attached, a slider that moves here also stores 1 as the choice. Level 0
    // below is the same full volume that position 1 converts to.
    if (slider) slider->setValue(1.0f);
    SetMasterVolume(0.0f);
}

void SoundController::onCreate() {
    audioSource = object().get<AudioSource>();
    audioMixer = world().platform().audio.get();
    // Empties the whole store, not just the volume, and comes before the stored volume is read, so
    // such a start falls back to full volume.
    if (erase) store().deleteAll();
    if (Slider* slider = volumeSlider.get())
        listener_ =
            slider->onValueChanged.addListener([this](float v) { OnVolumeSliderChanged(v); });
    applyStoredVolume("at start");
}

void SoundController::onDestroy() {
    // The listener captured this object, so it must not stay on a slider that outlives it.
    if (Slider* slider = volumeSlider.get()) slider->onValueChanged.removeListener(listener_);
}

} // namespace kerbside
