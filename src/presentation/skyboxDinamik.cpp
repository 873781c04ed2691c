/*
 * Advances a blend position by the frame's elapsed time and writes the result to the sky material,
 * the sun's colour and the scene's fog colour. The frame hook only supplies the time; the stepping
 * method does the rest and can be called directly with another duration. Sky, sun and fog are each
 * looked up on their own, so one that is absent does not stop the others from blending.
 */
#include "presentation/skyboxDinamik.h"

#include "platform/data/registry.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

namespace {
constexpr const char* transition = "_CubemapTransition";
}

void skyboxDinamik::describe(TypeBuilder<skyboxDinamik>& t) {
    t.field("skybox", &skyboxDinamik::skybox);
    t.field("value", &skyboxDinamik::value);
    t.field("speed", &skyboxDinamik::speed);
    t.field("DayColor", &skyboxDinamik::DayColor);
    t.field("NightColor", &skyboxDinamik::NightColor);
    t.field("SunDayColor", &skyboxDinamik::SunDayColor);
    t.field("SunNightColor", &skyboxDinamik::SunNightColor);
    t.field("sunLight", &skyboxDinamik::sunLight);
    t.readout("value", [](const skyboxDinamik& s) { return s.value; });
    t.readout("speed", [](const skyboxDinamik& s) { return s.speed; });
}

void skyboxDinamik::onStart() {
    if (skybox)
        skybox->setFloat(transition, 0.0f);
    else
        missing_.report(*this, "skybox material", "the sky is not blended");
}

void skyboxDinamik::onFrame() {
    step(world().time().deltaTime);
}

void skyboxDinamik::step(float dt) {
    value += dt * speed;
    // A ping-pong between 0 and 1; a long step may cross the range more than once, so fold
    // until it lies inside (a non-finite value cannot be folded and starts again at day).
    if (!std::isfinite(value)) value = 0.0f;
    // Each fold mirrors the value at the end it passed and reverses the direction: 0.98 moved by
    // 0.05 is 1.03, which becomes 0.97 with the speed negated. The cap of 64 keeps a huge step
    // from stalling the frame.
    for (int folds = 0; (value > 1.0f || value < 0.0f) && folds < 64; ++folds) {
        if (value > 1.0f)
            value = 2.0f - value;
        else
            value = -value;
        speed = -speed;
    }
    // Reached with a value still outside only when 64 folds were not enough; the fractional part
    // puts it in range but does not keep its place in the swing.
    if (value > 1.0f || value < 0.0f) value = std::fmod(std::abs(value), 1.0f);
    const float t = std::clamp(value, 0.0f, 1.0f);
    if (Light* sun = sunLight.get())
        sun->color = SunDayColor + (SunNightColor - SunDayColor) * t;
    else
        missing_.report(*this, "sun light", "the sun colour is not blended");
    if (RenderSettings* rs = RenderSettings::of(scene()))
        rs->fogColor = DayColor + (NightColor - DayColor) * t;
    if (skybox) skybox->setFloat(transition, value);
}

} // namespace kerbside
