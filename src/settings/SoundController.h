#pragma once
// The master volume of all game sound, set from the settings panel's slider and kept in the
// store; silence while a drive is paused; the interface's click.
//
// The slider runs 0 (silent) to 1 (full); the mixer's "volume" is in decibels, linear in
// the slider: 1 is 0 dB, 0.5 is -40 dB, 0 and below is -80 dB, which the mixer plays as
// silence.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <string>

namespace kerbside {

class AudioClip;
class AudioMixer;
class AudioSource;
class Slider;

class SoundController : public Component {
public:
    static constexpr const char* VolumeKey = "MasterVolume";

    Ref<Slider> volumeSlider;
    AudioMixer* audioMixer = nullptr; // the platform's master mixer, taken when it starts
    Ref<AudioSource> audioSource;     // on its own object, looked up when it starts
    AudioClip* buttonclick = nullptr;
    bool erase = false; // development switch: wipe the whole store at every start

    static float ConvertToAudioMixerValue(float value);
    void SetMasterVolume(float volume);
    void OnVolumeSliderChanged(float value);
    void PauseAudio();
    void ResumeAudio();
    void buttonClick();

    void onCreate() override;
    void onDestroy() override;

    static void describe(TypeBuilder<SoundController>& t);

private:
    // Sets mixer and slider from the store: the stored position, or full volume.
    void applyStoredVolume(const char* when);
    int listener_ = 0;
};

} // namespace kerbside
