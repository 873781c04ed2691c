#pragma once
// The software mixer: every playing voice (sources and one-shots) mixed into interleaved
// float stereo. Game code starts and changes voices on the main thread; the desktop audio
// callback calls mix() on its own thread. One mutex guards the voice list; mix() holds it
// for one buffer.

#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace kerbside {

using VoiceId = std::uint64_t;

struct VoiceSettings {
    std::shared_ptr<const std::vector<float>> samples;
    int sampleRate = 44100;
    float volume = 1.0f;
    float pitch = 1.0f;
    float pan = 0.0f; // -1 left .. 1 right
    bool loop = false;
    double startFrame = 0.0; // position in the clip's samples
};

class AudioMix {
public:
    VoiceId start(const VoiceSettings& settings);
    void stop(VoiceId id);
    void stopAll();
    void setVolume(VoiceId id, float volume);
    void setPitch(VoiceId id, float pitch);
    void setLoop(VoiceId id, bool loop);
    void setPaused(VoiceId id, bool paused);
    bool isPlaying(VoiceId id) const;
    std::size_t voiceCount() const;

    // Adds nothing: writes frames * 2 floats (left, right), the sum of every unpaused voice
    // resampled to `sampleRate` (pitch changes the step), times `gain`. Voices that run out
    // end. A gain of 0 still advances voices, so a paused listener is handled by the caller.
    void mix(float* out, int frames, int sampleRate, float gain);

private:
    struct Voice {
        VoiceId id = 0;
        VoiceSettings s;
        double position = 0.0;
        bool paused = false;
    };
    Voice* find(VoiceId id);
    const Voice* find(VoiceId id) const;

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId next_ = 1;
};

} // namespace kerbside
