/*
 * Holds named float parameters, blends them towards snapshots and turns "volume" into the gain of
 * the software mix. transitionTo records one blend per parameter, advance writes the interpolated
 * values back, and mix picks up the result through masterGain. One mutex guards the three maps;
 * listener volume and pause are atomics, read without it. The mutex is not recursive, so a method
 * that holds it must not call another that locks it.
 */
#include "platform/audio/audio_mixer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace kerbside {

AudioMixer::AudioMixer() {
    parameters_["volume"] = 0.0f;
}

bool AudioMixer::setFloat(const std::string& name, float value) {
    if (!std::isfinite(value)) return false;
    std::lock_guard lock(mutex_);
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    it->second = value;
    // A transition left running would overwrite the new value at the next advance.
    transitions_.erase(name);
    return true;
}

bool AudioMixer::getFloat(const std::string& name, float& out) const {
    std::lock_guard lock(mutex_);
    auto it = parameters_.find(name);
    if (it == parameters_.end()) return false;
    out = it->second;
    return true;
}

float AudioMixer::getFloat(const std::string& name) const {
    float v = 0.0f;
    getFloat(name, v);
    return v;
}

bool AudioMixer::hasParameter(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return parameters_.count(name) != 0;
}

void AudioMixer::exposeParameter(const std::string& name, float value) {
    std::lock_guard lock(mutex_);
    parameters_[name] = value;
}

void AudioMixer::addSnapshot(const std::string& name, std::map<std::string, float> values) {
    std::lock_guard lock(mutex_);
    // try_emplace leaves a parameter that already exists at its current value; a new one starts at
    // the snapshot's. This has to come before the move below, which gives the values away.
    for (auto& [param, v] : values)
        parameters_.try_emplace(param, v);
    snapshots_[name] = std::move(values);
}

bool AudioMixer::hasSnapshot(const std::string& name) const {
    std::lock_guard lock(mutex_);
    return snapshots_.count(name) != 0;
}

bool AudioMixer::transitionTo(const std::string& snapshot, float seconds) {
    std::lock_guard lock(mutex_);
    auto it = snapshots_.find(snapshot);
    if (it == snapshots_.end()) return false;
    for (auto& [param, target] : it->second) {
        float& current = parameters_[param];
        // Written as a negation so that NaN also applies the target at once. It keeps zero
        // durations out of the division in advance.
        if (!(seconds > 0.0f)) {
            current = target;
            transitions_.erase(param);
            continue;
        }
        // Starting from the current value lets a new blend take over from an unfinished one
        // without a jump. Parameters the snapshot does not name keep their own transitions.
        transitions_[param] = Transition{current, target, 0.0f, seconds};
    }
    return true;
}

bool AudioMixer::inTransition() const {
    std::lock_guard lock(mutex_);
    return !transitions_.empty();
}

void AudioMixer::advance(float realSeconds) {
    if (!(realSeconds > 0.0f)) return;
    std::lock_guard lock(mutex_);
    for (auto it = transitions_.begin(); it != transitions_.end();) {
        Transition& t = it->second;
        t.elapsed += realSeconds;
        // From 0 to -20 over 2 seconds, 0.5 seconds in gives k = 0.25 and a value of -5. The cap
        // at 1 prevents overshoot on a long frame.
        float k = std::min(1.0f, t.elapsed / t.duration);
        parameters_[it->first] = t.from + (t.to - t.from) * k;
        it = k >= 1.0f ? transitions_.erase(it) : std::next(it);
    }
}

bool AudioMixer::configure(const nlohmann::json& setup, std::string& error) {
    if (!setup.is_object()) {
        error = "expected an object";
        return false;
    }
    auto readSet = [&](const nlohmann::json& j, const std::string& where,
                       std::map<std::string, float>& out) {
        if (!j.is_object()) {
            error = where + ": expected an object of numbers";
            return false;
        }
        for (auto& [k, v] : j.items()) {
            if (!v.is_number() || !std::isfinite(v.get<float>())) {
                error = where + "/" + k + ": expected a number";
                return false;
            }
            out[k] = v.get<float>();
        }
        return true;
    };
    // Everything is read into locals first, so a bad member returns false with no parameter or
    // snapshot changed.
    std::map<std::string, float> params;
    std::map<std::string, std::map<std::string, float>> snaps;
    if (setup.contains("parameters") && !readSet(setup["parameters"], "/parameters", params))
        return false;
    if (setup.contains("snapshots")) {
        if (!setup["snapshots"].is_object()) {
            error = "/snapshots: expected an object of snapshots";
            return false;
        }
        for (auto& [name, values] : setup["snapshots"].items())
            if (!readSet(values, "/snapshots/" + name, snaps[name])) return false;
    }
    for (auto& [k, v] : params)
        exposeParameter(k, v);
    for (auto& [k, v] : snaps)
        addSnapshot(k, v);
    return true;
}

void AudioMixer::setListenerVolume(float volume) {
    // A non-finite volume falls back to full level, not to silence.
    listenerVolume_.store(std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f);
}

float AudioMixer::decibelsToGain(float db) {
    if (!(db > -80.0f)) return 0.0f;
    // -20 dB gives 0.1 and 0 dB gives 1; anything above 20 dB stays at a gain of 10.
    return std::pow(10.0f, std::min(db, 20.0f) / 20.0f);
}

float AudioMixer::masterGain() const {
    if (paused()) return 0.0f;
    return decibelsToGain(getFloat("volume")) * listenerVolume();
}

void AudioMixer::mix(float* out, int frames, int sampleRate) {
    // Passing a gain of 0 to mix_ would not do here, because it advances voices even then.
    if (paused()) {
        // Voices hold their place while the listener is paused.
        if (frames > 0) std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
        return;
    }
    mix_.mix(out, frames, sampleRate, masterGain());
}

} // namespace kerbside
