// The sky: the stored time of day and the time buttons, lightning by the weather, and the
// day/night blend's ping-pong.
#include "presentation/TimeOfDayController.h"
#include "presentation/skyboxDinamik.h"

#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/render_settings.h"
#include "platform/sky/sky_system.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace kerbside {
namespace {

// A sky with its sun, started after the store holds what the case needs.
struct SkyScene {
    test::TestWorld w;
    SkySystem* sky = nullptr;
    Light* sun = nullptr;
    TimeOfDayController* controller = nullptr;

    // The store is filled before any component exists, so the sky and its controller see the saved
    // values from their first read. An empty saved leaves the key out altogether, which is a
    // different case from a stored zero.
    explicit SkyScene(std::optional<float> saved, int weather = 0) {
        if (saved) w.store->setFloat("savetime", *saved);
        w.store->setInt("weatherindex", weather);
        Scene& s = w.emptyScene("OpenWorldMap");
        Object& root = s.createObject("Sky");
        // The root stays inactive while it is put together, so its components do not start before
        // timeOfDay and sun are set. Activating it earlier would let the controller start on a sky
        // without its sun.
        root.setActive(false);
        s.createObject("Environment").add<RenderSettings>();
        Object& sunObject = s.createObject("Sun");
        sun = &sunObject.add<Light>();
        sun->type = LightType::Directional;
        sky = &root.add<SkySystem>();
        // The scene's own time differs from the three button times (0.5, 0.19 and 0.88), so a
        // fallback to it cannot be mistaken for one of them.
        sky->timeOfDay = 0.42f;
        sky->sun = sun;
        controller = &root.add<TimeOfDayController>();
        root.setActive(true);
        s.runPendingStarts();
    }
};

TEST(TimeOfDay, TheStoredTimeComesBackAsItsSizeAndAMissingOrBrokenOneKeepsTheScenes) {
    struct Case {
        std::optional<float> saved;
        float time;
    };
    const Case cases[] = {{-0.19f, 0.19f},
                          {0.88f, 0.88f},
                          {std::nullopt, 0.42f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.42f},
                          {std::numeric_limits<float>::infinity(), 0.42f},
                          // A day fraction wraps: 1.25 is a quarter past midnight.
                          {1.25f, 0.25f}};
    for (const Case& c : cases) {
        SkyScene s(c.saved);
        // In the failure message -1 stands for a case with nothing stored.
        EXPECT_NEAR(s.sky->time(), c.time, 1e-6) << (c.saved ? *c.saved : -1.0f);
    }
    SkyScene broken(std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(broken.w.log.contains("\"savetime\" is not a number"));
}

// The three buttons act on the same sun and ambient light, so the noon readings are taken before
// another button is pressed. The -1 fallback makes a key that was never written fail the check.
TEST(TimeOfDay, ButtonsSetApplyAndStoreTheTimeAndNightDimsTheSun) {
    SkyScene s(std::nullopt);
    s.controller->dayButton();
    EXPECT_FLOAT_EQ(s.w.store->getFloat("savetime", -1), 0.5f);
    const float noon = s.sun->intensity;
    const float noonPitch = s.sun->transform().pitch();
    s.controller->sunsetButton();
    EXPECT_FLOAT_EQ(s.w.store->getFloat("savetime", -1), 0.19f);
    s.controller->nightButton();
    EXPECT_FLOAT_EQ(s.w.store->getFloat("savetime", -1), 0.88f);
    // Night is compared with noon rather than with fixed numbers, so the light curve can be tuned
    // as long as night stays under half of noon's intensity.
    EXPECT_LT(s.sun->intensity, noon * 0.5f);
    EXPECT_LT(s.sun->transform().pitch(), noonPitch);
    // This is a copy, so the second dayButton cannot change it before the comparison.
    const glm::vec4 nightAmbient = RenderSettings::of(s.w.scene())->ambientLight;
    s.controller->dayButton();
    EXPECT_GT(RenderSettings::of(s.w.scene())->ambientLight.r, nightAmbient.r);
}

TEST(TimeOfDay, LightningFollowsTheWeatherWithOrWithoutAStoredTime) {
    struct Case {
        std::optional<float> saved;
        int weather;
        bool lightning;
    };
    // Index 1 is the one case that turns lightning on, and it is tried with and without a stored
    // time because the two starts could take different paths.
    for (Case c : {Case{std::nullopt, 1, true}, Case{0.3f, 1, true}, Case{std::nullopt, 0, false},
                   Case{0.3f, 2, false}, Case{std::nullopt, 3, false}}) {
        SkyScene s(c.saved, c.weather);
        EXPECT_EQ(s.sky->lightningOn(), c.lightning) << c.weather;
    }
    // Lightning really flashes: within a minute of rain the sky lights up more than once.
    SkyScene storm(std::nullopt, 1);
    storm.w.seconds(60);
    EXPECT_GE(storm.sky->flashCount(), 3);
}

// A step adds speed * dt and mirrors the result at 0 and 1, turning the speed around at each
// mirror. 0.995 + 0.01 = 1.005 folds to 0.995 with the speed now negative. 0.5 + 2.25 = 2.75 folds
// at 1 to -0.75, then at 0 to 0.75, and two turns leave the speed as it was.
TEST(skyboxDinamik, PingPongsBetweenDayAndNightAndFoldsLongSteps) {
    struct Case {
        float value, speed, dt, value2, speed2;
    };
    const Case cases[] = {{0.995f, 0.01f, 1.0f, 0.995f, -0.01f},
                          {0.2f, -0.3f, 1.0f, 0.1f, 0.3f},
                          {0.5f, 0.1f, 1.0f, 0.6f, 0.1f},
                          // Past a whole range in one step: folded twice, back inside.
                          {0.5f, 1.0f, 2.25f, 0.75f, 1.0f}};
    for (const Case& c : cases) {
        test::TestWorld w;
        auto& blend = w.emptyScene().createObject("Sky").add<skyboxDinamik>();
        blend.value = c.value;
        blend.speed = c.speed;
        blend.step(c.dt);
        EXPECT_NEAR(blend.value, c.value2, 1e-5) << c.value << " + " << c.speed * c.dt;
        EXPECT_FLOAT_EQ(blend.speed, c.speed2);
    }
}

TEST(skyboxDinamik, BlendsTheSkyFogAndSunAndSkipsWhatIsMissingWithOneLine) {
    test::TestWorld w;
    Scene& s = w.emptyScene();
    auto& rs = s.createObject("Environment").add<RenderSettings>();
    Light& sun = s.createObject("Sun").add<Light>();
    Material sky;
    Object& o = s.createObject("Sky");
    // Inactive until the material, sun and value are set, so that the start finds them.
    o.setActive(false);
    auto& blend = o.add<skyboxDinamik>();
    blend.skybox = &sky;
    blend.sunLight = &sun;
    blend.value = 0.5f;
    o.setActive(true);
    s.runPendingStarts();
    // Starting writes 0 to the material although value is already 0.5; the value reaches it with
    // the first step. The -1 fallback tells a written 0 from a property that was never set.
    EXPECT_FLOAT_EQ(sky.getFloat("_CubemapTransition", -1), 0.0f);
    // With no speed the step leaves value at 0.5, so the expected colours are the plain midpoints
    // of day and night.
    blend.speed = 0.0f;
    blend.step(0.1f);
    EXPECT_FLOAT_EQ(sky.getFloat("_CubemapTransition", -1), 0.5f);
    EXPECT_EQ(sun.color, (blend.SunDayColor + blend.SunNightColor) * 0.5f);
    EXPECT_EQ(rs.fogColor, (blend.DayColor + blend.NightColor) * 0.5f);

    // Two steps without the sun must still log one line, or a scene lacking it would fill the log
    // frame by frame.
    blend.sunLight = nullptr;
    blend.step(0.1f);
    blend.step(0.1f);
    int lines = 0;
    for (const auto& l : w.log.lines)
        lines += l.find("no sun light") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

} // namespace
} // namespace kerbside
