/*
 * Plays one clip, with overlapping one-shots beside it, by starting voices in the mixer and
 * keeping its own clock for each. play and playOneShot start voices, onFrame moves the clocks on
 * and passes changed settings to the clip's voice, and stop ends everything, also on disable and
 * destroy. Progress is counted from frame time and not read back from the voices, so playback
 * state advances even without a mixer. A negative delay_ means no delayed start is pending; a
 * voice_ of 0 means there is no voice.
 */
#include "platform/audio/audio_source.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/spectrum.h"
#include "platform/data/assets.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/scene/object.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

void AudioSource::describe(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("mute", &AudioSource::mute);
    t.field("spatialBlend", &AudioSource::spatialBlend);
    t.field("minDistance", &AudioSource::minDistance);
    t.field("maxDistance", &AudioSource::maxDistance);
    t.field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup);
    t.method("Play", &AudioSource::play);
    t.readout("clip", [](const AudioSource& a) { return a.clip ? a.clip->name : std::string(); });
    t.readout("playing", [](const AudioSource& a) { return a.isPlaying(); });
    t.method("PlayDelayed", &AudioSource::playDelayed);
    t.method("Stop", &AudioSource::stop);
    t.method("Pause", &AudioSource::pause);
    t.method("UnPause", &AudioSource::unPause);
}

AudioMixer* AudioSource::output() const {
    return world().platform().audio.get();
}

float AudioSource::effectiveVolume() const {
    // Mute leaves the stored volume alone, so unmuting brings the old level back. A non-finite
    // volume counts as silence.
    return mute ? 0.0f : std::clamp(std::isfinite(volume) ? volume : 0.0f, 0.0f, 1.0f);
}

static float safePitch(float p) {
    // A negative pitch becomes 0, which stops the clip's clock; a non-finite one plays at normal
    // speed.
    return std::isfinite(p) ? std::max(p, 0.0f) : 1.0f;
}

void AudioSource::startVoice() {
    AudioMixer* mixer = output();
    if (!mixer || !clip) return;
    VoiceSettings s;
    s.samples = clip->samples;
    s.sampleRate = clip->sampleRate;
    s.volume = effectiveVolume();
    s.pitch = safePitch(pitch);
    s.loop = loop;
    // time_ is in seconds of the clip: 0.5 at 44100 Hz starts at frame 22050. setTime relies on
    // this to restart in mid-clip.
    s.startFrame = time_ * clip->sampleRate;
    voice_ = mixer->voices().start(s);
    // VoiceSettings carries no pause flag, so a voice replaced while the source is paused must be
    // paused again here.
    if (paused_) mixer->voices().setPaused(voice_, true);
}

void AudioSource::endVoice() {
    if (voice_)
        if (AudioMixer* mixer = output()) mixer->voices().stop(voice_);
    // Only the voice goes; playing_ and time_ are untouched, which lets setTime swap voices during
    // playback.
    voice_ = 0;
}

void AudioSource::play() {
    delay_ = -1.0;
    endVoice();
    if (!clip) {
        logging::warning("AudioSource on \"" + object().path() + "\": Play without a clip");
        playing_ = false;
        return;
    }
    playing_ = true;
    paused_ = false;
    time_ = 0.0;
    ++playCount_;
    startVoice();
}

void AudioSource::playDelayed(float seconds) {
    endVoice();
    playing_ = false;
    paused_ = false;
    // A negative or non-finite delay becomes 0, not a negative value, so the clip still starts at
    // the next onFrame.
    delay_ = std::isfinite(seconds) ? std::max(0.0, static_cast<double>(seconds)) : 0.0;
}

void AudioSource::playOneShot(AudioClip* shot, float volumeScale) {
    if (!shot) {
        logging::warning("AudioSource on \"" + object().path() + "\": PlayOneShot without a clip");
        return;
    }
    ++oneShotCount_;
    lastOneShot_ = shot;
    float p = safePitch(pitch);
    OneShot o;
    // Real seconds until the shot ends: a 3-second clip at pitch 1.5 has 2 left. Pitch and volume
    // are fixed from here on, since onFrame updates only the clip's voice.
    o.left = p > 0.0f ? shot->length() / p : 0.0;
    if (AudioMixer* mixer = output()) {
        VoiceSettings s;
        s.samples = shot->samples;
        s.sampleRate = shot->sampleRate;
        s.volume =
            effectiveVolume() * std::max(0.0f, std::isfinite(volumeScale) ? volumeScale : 0.0f);
        s.pitch = p;
        o.voice = mixer->voices().start(s);
        if (paused_) mixer->voices().setPaused(o.voice, true);
    }
    // At pitch 0 nothing is left to count down, so the voice is stopped at once instead of being
    // tracked.
    if (o.left > 0.0)
        oneShots_.push_back(o);
    else if (AudioMixer* mixer = output(); mixer && o.voice)
        mixer->voices().stop(o.voice);
}

void AudioSource::stop() {
    delay_ = -1.0;
    playing_ = false;
    paused_ = false;
    time_ = 0.0;
    endVoice();
    if (AudioMixer* mixer = output())
        for (auto& o : oneShots_)
            mixer->voices().stop(o.voice);
    oneShots_.clear();
}

void AudioSource::pause() {
    if (paused_) return;
    paused_ = true;
    if (AudioMixer* mixer = output()) {
        if (voice_) mixer->voices().setPaused(voice_, true);
        for (auto& o : oneShots_)
            mixer->voices().setPaused(o.voice, true);
    }
}

void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    if (AudioMixer* mixer = output()) {
        if (voice_) mixer->voices().setPaused(voice_, false);
        for (auto& o : oneShots_)
            mixer->voices().setPaused(o.voice, false);
    }
}

bool AudioSource::isPlaying() const {
    // A pending delayed start counts as playing, although no voice exists yet.
    return (playing_ && !paused_) || delay_ >= 0.0;
}

void AudioSource::setTime(float seconds) {
    if (!clip || !std::isfinite(seconds)) return;
    time_ = std::clamp(static_cast<double>(seconds), 0.0, static_cast<double>(clip->length()));
    // AudioMix has no call to move a voice, so it is replaced by one that starts at the new time_.
    if (voice_) {
        endVoice();
        startVoice();
    }
}

void AudioSource::onStart() {
    if (playOnAwake && clip) play();
}

void AudioSource::onFrame() {
    const Time& t = world().time();
    if (delay_ >= 0.0) {
        delay_ -= t.deltaTime; // game time: a frozen game holds the delay
        if (delay_ <= 0.0) {
            delay_ = -1.0;
            play();
        }
        return;
    }
    AudioMixer* mixer = output();
    const bool held = paused_ || (mixer && mixer->paused());
    // Sound runs on real time, so a frozen game does not stop these clocks. A pause of the source
    // or of the listener does, as it also holds the voices in place.
    const double dt = held ? 0.0 : t.unscaledDeltaTime;
    const float p = safePitch(pitch);
    if (playing_ && clip) {
        // Sent every frame so that changes to the public fields reach a voice that is already
        // sounding.
        if (mixer && voice_) {
            mixer->voices().setVolume(voice_, effectiveVolume());
            mixer->voices().setPitch(voice_, p);
            mixer->voices().setLoop(voice_, loop);
        }
        time_ += dt * p;
        const double length = clip->length();
        if (time_ >= length) {
            // Keeping the remainder preserves the overshoot: 2.03 in a 2-second clip goes on from
            // 0.03. An empty clip takes the other branch, since fmod by zero gives NaN.
            if (loop && length > 0.0)
                time_ = std::fmod(time_, length);
            else {
                playing_ = false;
                time_ = 0.0;
                endVoice();
            }
        }
    }
    for (auto& o : oneShots_)
        o.left -= dt;
    std::erase_if(oneShots_, [&](const OneShot& o) {
        if (o.left > 0.0) return false;
        if (mixer && o.voice) mixer->voices().stop(o.voice);
        return true;
    });
}

void AudioSource::onDisable() {
    stop();
}

void AudioSource::onDestroy() {
    stop();
}

std::vector<float> AudioSource::getSpectrumData(int bins) const {
    // A power of two shares no bit with the number below it: 64 & 63 is 0, but 96 & 95 is 64.
    if (bins < 64 || bins > 8192 || (bins & (bins - 1)) != 0) {
        logging::warning("AudioSource on \"" + object().path() +
                         "\": spectrum size must be a power of two from 64 to 8192");
        return {};
    }
    // Silence gives zeros in the requested size, while a bad size gives an empty vector. Ruling
    // out an empty clip also keeps the modulo by n below valid.
    if (!playing_ || paused_ || !clip || clip->frames() == 0)
        return std::vector<float>(static_cast<std::size_t>(bins), 0.0f);
    const std::vector<float>& src = *clip->samples;
    const long long n = static_cast<long long>(src.size());
    const long long window = 2LL * bins;
    const long long end = static_cast<long long>(time_ * clip->sampleRate);
    std::vector<float> recent(static_cast<std::size_t>(window), 0.0f);
    const float g = effectiveVolume();
    for (long long i = 0; i < window; ++i) {
        // The window ends at the play position: with 64 bins, one second into a 44100 Hz clip, it
        // covers frames 43972 to 44099.
        long long k = end - window + i;
        // % keeps the sign of a negative k, hence the added n: with n = 100, -5 becomes 95, the
        // tail of the previous pass. Without looping, positions outside the clip stay 0.
        if (loop) k = ((k % n) + n) % n;
        if (k >= 0 && k < n)
            recent[static_cast<std::size_t>(i)] = src[static_cast<std::size_t>(k)] * g;
    }
    return magnitudeSpectrum(recent, FftWindow::BlackmanHarris);
}

} // namespace kerbside
