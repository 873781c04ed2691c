#pragma once
// The game's audio output, one per Platform (platform.audio): the master mixer's exposed
// parameters and snapshots, the listener's volume and pause, and the software mix of every
// playing voice.
//
// Parameters are floats by name; "volume" is the master level in decibels (0 = unchanged,
// -80 or lower = silence). Snapshots are named parameter sets; transitionTo blends from the
// current values to a snapshot's over real seconds, advanced once a frame by the world.
// The set-up file assets/audio/master_mixer.json:
//   {"parameters": {"volume": 0}, "snapshots": {"Normal": {"volume": 0}, "Paused": {...}}}

#include "platform/audio/audio_mix.h"

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace kerbside {

class AudioMixer {
public:
    static constexpr const char* setupFile = "audio/master_mixer.json";

    AudioMixer();

    // Exposed parameters. setFloat on a name that is not exposed returns false and changes
    // nothing; it also cancels a running transition for that parameter.
    bool setFloat(const std::string& name, float value);
    bool getFloat(const std::string& name, float& out) const;
    float getFloat(const std::string& name) const; // 0 when not exposed
    bool hasParameter(const std::string& name) const;
    void exposeParameter(const std::string& name, float value);

    void addSnapshot(const std::string& name, std::map<std::string, float> values);
    bool hasSnapshot(const std::string& name) const;
    // Blends towards the snapshot over `seconds` of real time (at once for 0 or less).
    // False for an unknown snapshot.
    bool transitionTo(const std::string& snapshot, float seconds);
    bool inTransition() const;
    // Moves transitions on by real seconds.
    void advance(float realSeconds);

    // Reads the set-up JSON (see above); false with `error` naming the member.
    bool configure(const nlohmann::json& setup, std::string& error);

    // The listener: overall volume 0..1 and pause (silence, voices hold their place).
    void setListenerVolume(float volume);
    float listenerVolume() const { return listenerVolume_.load(); }
    void setPaused(bool paused) { paused_.store(paused); }
    bool paused() const { return paused_.load(); }

    // Linear gain of the "volume" parameter times the listener volume; 0 while paused.
    float masterGain() const;

    AudioMix& voices() { return mix_; }
    // Interleaved stereo for the device: called from the audio thread.
    void mix(float* out, int frames, int sampleRate);

    static float decibelsToGain(float db);

private:
    struct Transition {
        float from = 0, to = 0, elapsed = 0, duration = 0;
    };
    mutable std::mutex mutex_;
    std::map<std::string, float> parameters_;
    std::map<std::string, std::map<std::string, float>> snapshots_;
    std::map<std::string, Transition> transitions_;
    std::atomic<float> listenerVolume_{1.0f};
    std::atomic<bool> paused_{false};
    AudioMix mix_;
};

} // namespace kerbside
