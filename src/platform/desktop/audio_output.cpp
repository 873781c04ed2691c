/*
 * Opens an SDL audio device whose callback, on SDL's own audio thread, fills each buffer from the
 * platform's mixer, while update sets the engine pitch once a frame. If no device opens, device_
 * stays 0 and lock and unlock do nothing.
 */
#include "platform/desktop/audio_output.h"

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/log/log.h"
#include "platform/platform.h"
#include "platform/world/world.h"

#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <SDL.h>

#include <algorithm>

#include <cstring>

namespace kerbside {

AudioOutput::AudioOutput(World& world) : world_(world) {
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
    // Only the frequency may differ from the request; SDL converts the rest, so the callback can
    // count on stereo floats.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (!device_) {
        logging::warning(std::string("no audio device: ") + SDL_GetError());
        return;
    }
    rate_ = have.freq;
    // SDL opens devices paused, so rate_ is set before the first callback.
    SDL_PauseAudioDevice(device_, 0);
}

AudioOutput::~AudioOutput() {
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void AudioOutput::lock() {
    if (device_) SDL_LockAudioDevice(device_);
}

void AudioOutput::unlock() {
    if (device_) SDL_UnlockAudioDevice(device_);
}

void AudioOutput::update() {
    // The engine note follows the revs: the player's car's looping source rises in pitch.
    Scene* scene = world_.scene();
    if (!scene) return;
    auto* package = scene->findSystem<VehiclePackage>();
    Vehicle* car = package ? package->activePlayerVehicle() : nullptr;
    if (!car || !car->engineRunning) return;
    for (AudioSource* s : car->object().getAllInChildren<AudioSource>()) {
        if (!s->loop || !s->isPlaying()) continue;
        // 3000 rpm gives 1.2; from 8000 rpm upwards the pitch stays at 2.2.
        s->pitch = std::clamp(0.6f + car->engineRpm() / 5000.0f, 0.5f, 2.2f);
        break;
    }
}

void AudioOutput::callback(void* self, unsigned char* stream, int bytes) {
    auto* me = static_cast<AudioOutput*>(self);
    // SDL does not clear the buffer, so this provides silence when there is no mixer.
    std::memset(stream, 0, static_cast<size_t>(bytes));
    AudioMixer* mixer = me->world_.platform().audio.get();
    if (!mixer) return;
    // A stereo frame takes 8 bytes, so 8192 bytes are 1024 frames.
    int frames = bytes / static_cast<int>(2 * sizeof(float));
    mixer->mix(reinterpret_cast<float*>(stream), frames, me->rate_);
}

} // namespace kerbside
