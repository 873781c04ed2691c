#include "platform/desktop/audio_output.h"

#include "platform/audio/audio_mixer.h"
#include "platform/log/log.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace kerbside {

AudioOutput::AudioOutput(AudioMixer* mixer) : mixer_(mixer) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        logging::warning(std::string("no audio: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &AudioOutput::callback;
    want.userdata = this;
    // Only the rate may differ from the request; SDL converts format and channels itself, so the
    // callback can count on float stereo.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        logging::warning(std::string("no audio device: ") + SDL_GetError());
        return;
    }
    rate_ = have.freq;
    // A device opens paused, so the real rate is stored before the first callback can run.
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    // Closing waits for a running callback to return, so nothing reads the mixer after this.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::lock() {
    if (device_) SDL_LockAudioDevice(device_);
}

void AudioOutput::unlock() {
    if (device_) SDL_UnlockAudioDevice(device_);
}

void AudioOutput::setMixer(AudioMixer* mixer) {
    lock();
    mixer_ = mixer;
    unlock();
}

void AudioOutput::callback(void* self, unsigned char* stream, int bytes) {
    auto* me = static_cast<AudioOutput*>(self);
    // SDL does not clear the buffer, so this gives silence when there is no mixer.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    if (!me->mixer_) return;
    // A frame is two floats, 8 bytes: a buffer of 8192 bytes holds 1024 frames.
    int frames = bytes / static_cast<int>(2 * sizeof(float));
    me->mixer_->mix(reinterpret_cast<float*>(stream), frames, me->rate_);
}

} // namespace kerbside
