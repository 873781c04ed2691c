/*
 * Keeps a list of voices and adds them into a stereo buffer, resampling each from its own rate.
 * Callers hold only an id, and public calls take the mutex before touching the list. A voice's
 * fractional position carries over from one buffer to the next, and finished voices are removed
 * after mixing.
 */
#include "platform/audio/audio_mix.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

VoiceId AudioMix::start(const VoiceSettings& settings) {
    std::lock_guard lock(mutex_);
    Voice v;
    v.id = next_++;
    v.s = settings;
    // A null sample pointer becomes an empty list, because mixing dereferences it unchecked.
    if (!v.s.samples) v.s.samples = std::make_shared<std::vector<float>>();
    v.position = std::max(0.0, settings.startFrame);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

// The caller must already hold the mutex, which cannot be locked twice by one thread. The pointer
// is good only until the list changes.
AudioMix::Voice* AudioMix::find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMix::Voice* AudioMix::find(VoiceId id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

void AudioMix::stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioMix::stopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void AudioMix::setVolume(VoiceId id, float volume) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->s.volume = volume;
}

void AudioMix::setPitch(VoiceId id, float pitch) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->s.pitch = pitch;
}

void AudioMix::setLoop(VoiceId id, bool loop) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->s.loop = loop;
}

void AudioMix::setPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (Voice* v = find(id)) v->paused = paused;
}

bool AudioMix::isPlaying(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return find(id) != nullptr;
}

std::size_t AudioMix::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void AudioMix::mix(float* out, int frames, int sampleRate, float gain) {
    if (frames <= 0) return;
    std::fill(out, out + static_cast<std::size_t>(frames) * 2, 0.0f);
    if (sampleRate <= 0) return;
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        if (v.paused) continue;
        const std::vector<float>& src = *v.s.samples;
        const std::size_t n = src.size();
        if (n == 0) {
            // Past the end of an empty clip, so the sweep below removes the voice unless it loops.
            v.position = 1.0; // nothing to play: ends below
            continue;
        }
        // Source frames per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz output steps by
        // 1. A negative pitch counts as 0, which holds the position still.
        const double step = std::max(0.0f, v.s.pitch) * v.s.sampleRate / double(sampleRate);
        const float g = v.s.volume * gain;
        const float pan = std::clamp(v.s.pan, -1.0f, 1.0f);
        // Panning only lowers the far side: 0 leaves both at full level, and 0.5 gives left 0.5
        // and right 1.
        const float left = g * std::min(1.0f, 1.0f - pan);
        const float right = g * std::min(1.0f, 1.0f + pan);
        double pos = v.position;
        for (int i = 0; i < frames; ++i) {
            if (pos >= double(n)) {
                if (!v.s.loop) break;
                // Keeps the overshoot, so the loop stays in time: 10.5 in a 10-sample clip resumes
                // at 0.5.
                pos = std::fmod(pos, double(n));
            }
            // Linear interpolation between neighbouring samples; a looping voice wraps.
            std::size_t i0 = static_cast<std::size_t>(pos);
            // Without a loop the last sample is its own neighbour, which avoids reading past the
            // end.
            std::size_t i1 = i0 + 1 < n ? i0 + 1 : (v.s.loop ? 0 : i0);
            float t = static_cast<float>(pos - double(i0));
            float s = src[i0] + (src[i1] - src[i0]) * t;
            out[2 * i] += s * left;
            out[2 * i + 1] += s * right;
            pos += step;
        }
        v.position = pos;
    }
    // Done after the loop, since erasing inside it would invalidate the iteration.
    std::erase_if(voices_, [](const Voice& v) {
        return !v.s.loop && v.position >= double(v.s.samples->size());
    });
}

} // namespace kerbside
