#pragma once
// A sound emitter on an object: one clip with play/stop/pause, plus any number of
// overlapping one-shots. Voices go to the platform's software mix; playback time is kept
// here per frame in real time (so isPlaying() and time are right headless, where nothing
// mixes), and stands still while the listener or the source is paused. playDelayed waits
// in game time. Plays and one-shots are counted for tests and tools.

#include "platform/audio/audio_mix.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <string>
#include <vector>

namespace kerbside {

class AudioClip;
class AudioMixer;

class AudioSource : public Component {
public:
    AudioClip* clip = nullptr;
    float volume = 1.0f; // 0..1
    float pitch = 1.0f;  // playback speed; negative is treated as 0 (holds)
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    float spatialBlend = 0.0f; // 0 = 2D, 1 = fully 3D
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    std::string outputAudioMixerGroup = "Master";

    void play();
    void playDelayed(float seconds);
    void playOneShot(AudioClip* clip, float volumeScale = 1.0f);
    void stop();
    void pause();
    void unPause();
    bool isPlaying() const; // the main clip (not one-shots), also while a delay runs
    bool isPaused() const { return paused_; }
    // Seconds into the main clip.
    float time() const { return static_cast<float>(time_); }
    void setTime(float seconds);

    // Bookkeeping for tests.
    int playCount() const { return playCount_; }
    int oneShotCount() const { return oneShotCount_; }
    AudioClip* lastOneShot() const { return lastOneShot_; }
    int activeOneShots() const { return static_cast<int>(oneShots_.size()); }

    // `bins` magnitudes of the main clip around the playing position (channel 0; the clip is
    // mono), from a Blackman-Harris windowed FFT of 2 * bins samples. bins is a power of two
    // in 64..8192; all zero when not playing.
    std::vector<float> getSpectrumData(int bins = 256) const;

    void onFrame() override;
    void onStart() override;
    void onDisable() override;
    void onDestroy() override;
    static void describe(TypeBuilder<AudioSource>& t);

private:
    AudioMixer* output() const;
    float effectiveVolume() const;
    void startVoice();
    void endVoice();

    VoiceId voice_ = 0;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0.0;
    double delay_ = -1.0; // game seconds left before a delayed play starts
    struct OneShot {
        VoiceId voice = 0;
        double left = 0.0; // seconds
    };
    std::vector<OneShot> oneShots_;
    int playCount_ = 0;
    int oneShotCount_ = 0;
    AudioClip* lastOneShot_ = nullptr;
};

} // namespace kerbside
