/*
 * Changes the world's time scale and remembers a deadline in real time, which onFrame checks
 * because scaled time would stretch the wait.
 */
#include "minigame/kx_SlowMotion.h"

#include "minigame/kx_CameraShake.h"
#include "platform/data/registry.h"
#include "platform/scene/scene.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

void kx_SlowMotion::describe(TypeBuilder<kx_SlowMotion>& t) {
    t.field("shakePreset", &kx_SlowMotion::shakePreset);
}

void kx_SlowMotion::DoSlowMotion(float seconds, float timeScale, bool shake) {
    Time& time = world().time();
    // A NaN deadline would never compare as reached, so the slow motion would not end.
    if (!std::isfinite(seconds) || !std::isfinite(timeScale)) return;
    active_ = true;
    // A call during a slow motion replaces the deadline: 2 seconds asked for at 10 end at 12.
    endsAt_ = time.realtime + std::max(seconds, 0.0f);
    // A pause in force stays in force; the slow motion still runs out on real time.
    if (time.timeScale != 0.0f) time.timeScale = std::clamp(timeScale, 0.0f, 100.0f);
    if (shake)
        if (auto* s = scene().findFirst<kx_CameraShake>()) s->Shake(shakePreset);
}

void kx_SlowMotion::Cancel() {
    // Without this, a stray Cancel would reset a time scale set by other code.
    if (!active_) return;
    active_ = false;
    if (world().time().timeScale != 0.0f) world().time().timeScale = 1.0f;
}

void kx_SlowMotion::onFrame() {
    if (active_ && world().time().realtime >= endsAt_) Cancel();
}

} // namespace kerbside
