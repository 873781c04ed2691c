/*
 * Starts, stops and retunes the AudioSource found at creation, following the engine of the active
 * player vehicle frame by frame; without a source it warns once and then does nothing.
 */
#include "platform/vehicle/engine_sound.h"

#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"

#include <algorithm>

namespace kerbside {

void EngineSound::describe(TypeBuilder<EngineSound>& t) {
    t.field("idlePitch", &EngineSound::idlePitch);
    t.field("pitchPerRpm", &EngineSound::pitchPerRpm);
}

void EngineSound::onCreate() {
    source_ = object().get<AudioSource>();
    if (!source_)
        logging::warning(object().path() + ": EngineSound has no AudioSource on its object");
}

void EngineSound::onFrame() {
    AudioSource* source = source_;
    if (!source) return;
    auto* package = scene().findSystem<VehiclePackage>();
    Vehicle* car = package ? package->activePlayerVehicle() : nullptr;
    bool turning = car && car->engineTurning();
    if (!turning) {
        if (source->isPlaying()) source->stop();
        return;
    }
    // With the defaults, 3000 rpm gives 0.6 + 0.6 = 1.2, and the upper limit of 2.2 is reached at
    // 8000 rpm. Set before play, so a starting sound already has its pitch.
    source->pitch = std::clamp(idlePitch + car->engineRpm() * pitchPerRpm, 0.5f, 2.2f);
    if (!source->isPlaying()) source->play();
}

} // namespace kerbside
