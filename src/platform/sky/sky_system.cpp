/*
 * Turns a day fraction into sun angle, light strength, ambient light and sky colours, and runs
 * timed lightning strikes on top. apply() does the daytime part and stores its ambient result in
 * ambient_; onFrame() adds the flash to that stored base, so a flash that fades out leaves the
 * ambient light where apply() put it. Nothing here advances the clock: after setTime() or a field
 * change, the caller must run apply() to show it. Strikes are countdowns in seconds, lowered by
 * each frame's delta time.
 */
#include "platform/sky/sky_system.h"

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/world/world.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace kerbside {

// The sun, ambient and night sky fields take effect at the next apply(), while the flash settings
// are read as strikes are scheduled and drawn.
void SkySystem::describe(TypeBuilder<SkySystem>& t) {
    t.field("timeOfDay", &SkySystem::timeOfDay);
    t.field("sun", &SkySystem::sun);
    t.field("sunYaw", &SkySystem::sunYaw);
    t.field("sunDayIntensity", &SkySystem::sunDayIntensity);
    t.field("dayAmbient", &SkySystem::dayAmbient);
    t.field("nightAmbient", &SkySystem::nightAmbient);
    t.field("nightSkyTop", &SkySystem::nightSkyTop);
    t.field("nightSkyHorizon", &SkySystem::nightSkyHorizon);
    t.field("nightSkyBottom", &SkySystem::nightSkyBottom);
    t.field("lightningLight", &SkySystem::lightningLight);
    t.field("bolt", &SkySystem::bolt);
    t.field("thunder", &SkySystem::thunder);
    t.field("thunderSource", &SkySystem::thunderSource);
    t.field("minFlashInterval", &SkySystem::minFlashInterval);
    t.field("maxFlashInterval", &SkySystem::maxFlashInterval);
    t.field("flashIntensity", &SkySystem::flashIntensity);
    t.method("Apply", &SkySystem::apply);
    t.method("FlashNow", &SkySystem::flashNow);
    t.readout("timeOfDay", [](const SkySystem& s) { return s.time(); });
    t.readout("lightning", [](const SkySystem& s) { return s.lightningOn(); });
    t.readout("flashes", [](const SkySystem& s) { return s.flashCount(); });
}

SkySystem* SkySystem::of(const Scene& scene) {
    return scene.findFirst<SkySystem>();
}

void SkySystem::setTime(float dayFraction) {
    if (!std::isfinite(dayFraction)) {
        logging::warning("sky time " + std::to_string(dayFraction) + " is not a number; kept " +
                         std::to_string(timeOfDay));
        return;
    }
    // Subtracting the floor also wraps negative times forward: 1.25 becomes 0.25 and -0.25 becomes
    // 0.75.
    timeOfDay = dayFraction - std::floor(dayFraction);
}

void SkySystem::apply() {
    // timeOfDay is public and may have been set directly, so it is wrapped here too.
    setTime(timeOfDay);
    // Height of the sun: -1 at midnight, 0 at sunrise and sunset, 1 at noon.
    const float height = -std::cos(glm::two_pi<float>() * timeOfDay);
    // Twilight is a ramp: no daylight at height -0.15 or below, 0.3 at sunrise (height 0), full
    // from 0.35 up.
    const float daylight = std::clamp(height * 2.0f + 0.3f, 0.0f, 1.0f);
    daylight_ = daylight;
    if (Light* light = sun.get()) {
        // Pitch is how far the light points down: the sun's elevation, kept a little above
        // the horizon at night so the moonlight still comes from above.
        float elevation = glm::degrees(std::asin(std::clamp(height, -1.0f, 1.0f)));
        light->transform().setRotation(
            eulerDegrees(glm::vec3(std::max(elevation, 12.0f), sunYaw, 0.0f)));
        // The 0.12 share remains at night as moonlight. At sunrise the default is 1.05 * (0.12 +
        // 0.88 * 0.3), about 0.40.
        light->intensity = sunDayIntensity * (0.12f + 0.88f * daylight);
    }
    ambient_ = nightAmbient + (dayAmbient - nightAmbient) * daylight;
    if (RenderSettings* rs = RenderSettings::of(scene())) {
        rs->ambientLight = ambient_;
        // The sky itself darkens from the scene's own colours toward the night's.
        if (!skyCaptured_) {
            // Captured once, before the first overwrite below. Reading them again later would take
            // already darkened colours for the day's.
            daySky_[0] = rs->skyTop, daySky_[1] = rs->skyHorizon, daySky_[2] = rs->skyBottom;
            skyCaptured_ = true;
        }
        const glm::vec4 night[3] = {nightSkyTop, nightSkyHorizon, nightSkyBottom};
        glm::vec4* out[3] = {&rs->skyTop, &rs->skyHorizon, &rs->skyBottom};
        for (int i = 0; i < 3; ++i)
            *out[i] = night[i] + (daySky_[i] - night[i]) * daylight;
    }
}

void SkySystem::setFeature(const std::string& key, bool on) {
    if (key != "LightningFeature") {
        logging::warning("the sky has no feature \"" + key + "\"");
        return;
    }
    // Only a switch from off to on starts the countdown; repeating "on" must not keep postponing
    // the next flash.
    if (on && !lightning_) scheduleFlash();
    lightning_ = on;
    if (!on) {
        flash_ = 0.0f;
        // onFrame() skips its fade once flash_ is 0, so the light and bolt have to be put out
        // here.
        if (Light* l = lightningLight.get()) l->intensity = 0.0f;
        if (Object* b = bolt.get()) b->setActive(false);
    }
}

void SkySystem::onStart() {
    apply();
    if (Light* l = lightningLight.get()) l->intensity = 0.0f;
    if (Object* b = bolt.get()) b->setActive(false);
}

// A xorshift generator, whose state must never be zero or it would stay zero. The top 24 bits fit
// a float exactly, which keeps the result below 1. The fixed seed repeats the same sequence for
// each new component.
float SkySystem::random01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void SkySystem::scheduleFlash() {
    // The two limits may be given in either order. With 5 and 14, a draw of 0.5 waits 9.5 seconds.
    float lo = std::min(minFlashInterval, maxFlashInterval);
    float hi = std::max(minFlashInterval, maxFlashInterval);
    untilFlash_ = std::max(0.05f, lo + (hi - lo) * random01());
}

// Only sets up the strike; onFrame() raises the light's intensity from flash_. It works with the
// feature off and leaves the scheduled countdown alone.
void SkySystem::flashNow() {
    ++flashes_;
    flash_ = 1.0f;
    // The strike lands somewhere ahead of the player, a little different each time.
    glm::vec3 at(0.0f, 0.0f, 150.0f);
    if (Camera* cam = Camera::main(scene())) {
        const Transform& c = cam->transform();
        glm::vec3 ahead = c.forward();
        ahead.y = 0.0f;
        // A camera looking straight up or down has no horizontal heading to normalize, so +z
        // stands in.
        ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : glm::vec3(0, 0, 1);
        const glm::vec3 side(ahead.z, 0.0f, -ahead.x);
        // With a camera, the strike is 120 to 200 units ahead and up to 80 to either side.
        at = c.position() + ahead * (120.0f + 80.0f * random01()) +
             side * ((random01() - 0.5f) * 160.0f);
    }
    if (Object* b = bolt.get()) {
        b->transform().setPosition(glm::vec3(at.x, 40.0f, at.z));
        b->transform().setRotation(
            eulerDegrees(glm::vec3(0.0f, 0.0f, (random01() - 0.5f) * 16.0f)));
        b->setActive(true);
    }
    if (Light* l = lightningLight.get()) l->transform().setPosition(glm::vec3(at.x, 60.0f, at.z));
    // Thunder follows the light, later the further the strike.
    thunderIn_ = 0.4f + 2.0f * random01();
}

void SkySystem::onFrame() {
    const float dt = world().time().deltaTime;
    if (flash_ > 0.0f) {
        // A quick double flicker, then it fades.
        flash_ = std::max(0.0f, flash_ - dt * 3.0f);
        // The dip between 0.7 and 0.55 makes the second flicker: at the default intensity, level
        // 0.6 gives 4 * 0.6 * 0.3 = 0.72, then level 0.5 gives 2.0. The whole fade takes a third
        // of a second.
        float flicker = flash_ > 0.55f && flash_ < 0.7f ? 0.3f : 1.0f;
        if (Light* l = lightningLight.get()) l->intensity = flashIntensity * flash_ * flicker;
        // The whole scene lights up, not only what the flash light reaches.
        if (RenderSettings* rs = RenderSettings::of(scene()))
            rs->ambientLight = ambient_ + glm::vec4(0.8f, 0.85f, 1.0f, 0.0f) * (flash_ * flicker);
        if (flash_ < 0.5f)
            if (Object* b = bolt.get()) b->setActive(false);
    }
    // A negative value means no thunder is waiting, so crossing below zero plays the clip once per
    // countdown. A new strike before then restarts the wait.
    if (thunderIn_ >= 0.0f) {
        thunderIn_ -= dt;
        if (thunderIn_ < 0.0f) {
            if (AudioSource* src = thunderSource.get(); src && thunder) src->playOneShot(thunder);
        }
    }
    // Placed after the fade and thunder so that a flash started by hand still finishes with the
    // feature off.
    if (!lightning_) return;
    untilFlash_ -= dt;
    if (untilFlash_ <= 0.0f) {
        flashNow();
        scheduleFlash();
    }
}

} // namespace kerbside
