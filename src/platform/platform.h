#pragma once
// The services a backend provides to the game: input, the device, audio output, and the
// vehicle package's settings. Headless runs use the plain defaults; the desktop backend
// replaces the device and feeds input and audio.

#include "platform/ads/ad_service.h"
#include "platform/audio/audio_mixer.h"
#include "platform/device/device.h"
#include "platform/input/bindings.h"
#include "platform/input/input.h"
#include "platform/render/screen_capture.h"
#include "platform/ui/notices.h"

#include <memory>

namespace kerbside {

struct Platform {
    Input input;
    // The player's controls, read from the store when a world starts on it.
    Bindings bindings;
    std::unique_ptr<Device> device = std::make_unique<Device>();
    // The master mixer, listener and software mix; the desktop backend pulls samples from it.
    std::unique_ptr<AudioMixer> audio = std::make_unique<AudioMixer>();
    // The advertising SDK; none until the game sets one up (tests without ads leave it so).
    std::unique_ptr<AdService> ads;
    // The backend with a window sets its grab hook.
    ScreenCapture screenCapture;
    // Messages to the player over any scene (a failed scene load, saves that fail).
    Notices notices;
    // True when a window draws the game (false headless).
    bool hasWindow = false;
    // Photo mode: the game's interface (canvases, the banner) is neither drawn nor takes the
    // pointer or keys, and the keys act on nothing but the photo.
    bool interfaceHidden = false;
    // Platform notices are left out of the frame too (the frame a photo is taken of).
    bool noticesHidden = false;
    // The vehicle package's touch-control layout: 0 on-screen buttons, 1 tilt, 2 steering
    // wheel, 3 joystick. Outlives scenes, like the device.
    int touchLayout = 0;
};

} // namespace kerbside
