#pragma once
// The sky of a driving scene: a time of day that moves the sun and the ambient light, and
// switchable features, of which lightning is one ("LightningFeature": flashes of light, a
// bolt in the sky and thunder a moment later).
//
// Time is a fraction of a day that wraps: 0 and 1 are midnight, 0.25 sunrise, 0.5 noon,
// 0.75 sunset. The sun keeps its heading (`sunYaw`) and climbs with the time; the ambient
// light goes from `nightAmbient` to `dayAmbient` as it rises.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>

namespace kerbside {

class AudioClip;
class AudioSource;
class Light;
class Object;

class SkySystem : public Component {
public:
    float timeOfDay = 0.5f;
    Ref<Light> sun;
    float sunYaw = -30.0f; // degrees
    float sunDayIntensity = 1.05f;
    glm::vec4 dayAmbient{0.55f, 0.59f, 0.66f, 1.0f};
    glm::vec4 nightAmbient{0.10f, 0.12f, 0.20f, 1.0f};
    // The sky gradient at night; by day the scene's own colours.
    glm::vec4 nightSkyTop{0.02f, 0.03f, 0.09f, 1.0f};
    glm::vec4 nightSkyHorizon{0.09f, 0.11f, 0.20f, 1.0f};
    glm::vec4 nightSkyBottom{0.04f, 0.05f, 0.06f, 1.0f};

    // Lightning: the light that flashes, the bolt object shown during a flash, the thunder.
    Ref<Light> lightningLight;
    Ref<Object> bolt;
    AudioClip* thunder = nullptr;
    Ref<AudioSource> thunderSource;
    float minFlashInterval = 5.0f; // seconds between flashes
    float maxFlashInterval = 14.0f;
    float flashIntensity = 4.0f;

    // The scene's sky, or null.
    static SkySystem* of(const Scene& scene);

    // Sets the time (wrapped into 0..1); apply() shows it.
    void setTime(float dayFraction);
    float time() const { return timeOfDay; }
    // The sun's share of the light at the applied time: 0 at night, 1 by day.
    float daylight() const { return daylight_; }
    // Puts the sun and the ambient light where the current time wants them.
    void apply();
    // Switches a feature by key; unknown keys are logged and change nothing.
    void setFeature(const std::string& key, bool on);
    bool lightningOn() const { return lightning_; }
    // How bright the flash is now (0 between flashes) and flashes so far, for tests and tools.
    float flashLevel() const { return flash_; }
    int flashCount() const { return flashes_; }
    // Starts a flash now (the lightning feature calls it at random times).
    void flashNow();

    void onStart() override;
    void onFrame() override;
    static void describe(TypeBuilder<SkySystem>& t);

private:
    float random01();
    void scheduleFlash();
    bool lightning_ = false;
    float flash_ = 0.0f;
    float daylight_ = 1.0f;
    glm::vec4 ambient_{0.4f, 0.4f, 0.45f, 1.0f};
    glm::vec4 daySky_[3];
    bool skyCaptured_ = false;
    float untilFlash_ = 0.0f;
    float thunderIn_ = -1.0f;
    int flashes_ = 0;
    std::uint32_t rng_ = 0x9e3779b9u;
};

} // namespace kerbside
