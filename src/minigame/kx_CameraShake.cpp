/*
 * Shake() arms a countdown and onFrame() runs it down, moving the object around rest_ by a random
 * x and y offset that shrinks with the time left, then putting it back on rest_.
 */
#include "minigame/kx_CameraShake.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"
#include "platform/world/world.h"

#include <string>

namespace kerbside {

void kx_CameraShake::describe(TypeBuilder<kx_CameraShake>& t) {
    t.field("presets", &kx_CameraShake::presets);
    t.method("Shake", &kx_CameraShake::Shake);
}

void kx_CameraShake::onCreate() {
    rest_ = transform().localPosition();
}

void kx_CameraShake::Shake(int preset) {
    if (preset < 0 || preset >= static_cast<int>(presets.size())) {
        logging::warning("kx_CameraShake on \"" + object().path() + "\" has no preset " +
                         std::to_string(preset));
        return;
    }
    // rest_ is read only while no shake runs; read in mid-shake it would take the shaken position
    // as rest, and the object would drift.
    if (left_ <= 0.0f) rest_ = transform().localPosition();
    current_ = presets[preset];
    left_ = current_.duration;
    last_ = preset;
}

void kx_CameraShake::onFrame() {
    if (left_ <= 0.0f) return;
    left_ -= world().time().unscaledDeltaTime;
    if (left_ <= 0.0f) {
        transform().setLocalPosition(rest_);
        return;
    }
    // A small fixed-seed generator keeps headless runs repeatable.
    auto next = [this] {
        seed_ = seed_ * 1664525u + 1013904223u;
        return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
    };
    // With 0.15 s left of 0.3 the fade is 0.5, so an amplitude of 0.1 moves each axis by 0.05 at
    // most.
    float fade = current_.duration > 0.0f ? left_ / current_.duration : 0.0f;
    transform().setLocalPosition(rest_ +
                                 glm::vec3(next(), next(), 0.0f) * current_.amplitude * fade);
}

} // namespace kerbside
