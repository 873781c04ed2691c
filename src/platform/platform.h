#pragma once
// The services a backend provides to the game: input, the device, audio output, and the
// vehicle package's settings. Headless runs use the plain defaults; the desktop backend
// replaces the device and feeds input and audio.

#include "platform/ads/ad_service.h"
#include "platform/audio/audio_mixer.h"
#include "platform/device/device.h"
#include "platform/input/input.h"
#include "platform/render/screen_capture.h"

#include <memory>

namespace kerbside {

struct Platform {
    Input input;
    std::unique_ptr<Device> device = std::make_unique<Device>();
    // The master mixer, listener and software mix; the desktop backend pulls samples from it.
    std::unique_ptr<AudioMixer> audio = std::make_unique<AudioMixer>();
    // The advertising SDK; none until the game sets one up (tests without ads leave it so).
    std::unique_ptr<AdService> ads;
    // The backend with a window sets its grab hook.
    ScreenCapture screenCapture;
    // True when a window draws the game (false headless).
    bool hasWindow = false;
    // The vehicle package's touch-control layout: 0 on-screen buttons, 1 tilt, 2 steering
    // wheel, 3 joystick. Outlives scenes, like the device.
    int touchLayout = 0;
};

} // namespace kerbside
