// The weather in the open world: which effect objects show, which ground textures and tree
// colour the shared materials get, and the tunnel that keeps rain and snow off the car.
#include "presentation/SnowGetTexture.h"
#include "presentation/TunnelRainClose.h"
#include "presentation/WeatherManager.h"

#include "platform/physics/box_collider.h"
#include "platform/render/material.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <set>

namespace kerbside {
namespace {

// Keys without their values: the stored weather index differs from case to case, so comparing
// values would always report a difference.
std::set<std::string> keysOf(const Store& store) {
    std::set<std::string> out;
    for (const auto& [key, value] : store.entries())
        out.insert(key);
    return out;
}

// Index 0 has to stay first in the table, because its key set is the baseline that the later cases
// are compared with.
TEST(Weather, EachIndexShowsItsEffectGroundAndTreeColourAndWritesNoKey) {
    struct Case {
        int index;
        bool rain, snow, snowyGround;
        float tree;
    };
    const Case cases[] = {{0, false, false, false, 1.0f},
                          {1, true, false, false, 0.5f},
                          {2, false, true, false, 1.0f},
                          {3, false, false, true, 1.0f},
                          // Anything else: no effect, like 3, but on the normal textures.
                          {7, false, false, false, 1.0f}};
    std::set<std::string> clearKeys;
    for (const Case& c : cases) {
        test::TestWorld w;
        // The three keys are stored before the load in each case, so the scene starts with them
        // and they are part of every key set compared below.
        w.store->setInt("weatherindex", c.index);
        w.store->setInt("ispark", 1);
        w.store->setInt("SelectedMap", 1);
        Scene& s = w.load("OpenWorldMap");
        // One simulated second gives the particle systems time to fill before they are counted.
        w.seconds(1.0);
        // The true argument is needed to find inactive objects: in clear weather both effects are
        // hidden, yet they must exist for the check after this.
        Object* rain = s.findByName("Rain", true);
        Object* snow = s.findByName("Snow", true);
        ASSERT_TRUE(rain && snow);
        EXPECT_EQ(rain->activeInHierarchy(), c.rain) << c.index;
        EXPECT_EQ(snow->activeInHierarchy(), c.snow) << c.index;
        // The falling effect is real: thousands of particles around the camera.
        if (c.rain) {
            EXPECT_GT(rain->get<ParticleSystem>()->particleCount(), 2000u);
        }
        if (c.snow) {
            EXPECT_GT(snow->get<ParticleSystem>()->particleCount(), 500u);
        }

        auto* ground = s.findFirst<SnowGetTexture>();
        // Fatal on purpose, since the pointer is dereferenced in the next lines.
        ASSERT_NE(ground, nullptr);
        const std::string grass = ground->GrassMaterial->mainTexture()->path;
        const std::string dirt = ground->DirtRoadMaterial->mainTexture()->path;
        EXPECT_EQ(grass, c.snowyGround ? "textures/snow_grass.png" : "textures/grass.png");
        EXPECT_EQ(dirt, c.snowyGround ? "textures/snow_dirt.png" : "textures/dirt.png");
        // The tree colour is a grey that multiplies nothing but brightness: 0.5 in red, green and
        // blue for rain, 1.0 otherwise, with alpha kept at 1.
        EXPECT_EQ(ground->Trees2Material->color(), glm::vec4(c.tree, c.tree, c.tree, 1.0f));

        std::set<std::string> keys = keysOf(*w.store);
        if (c.index == 0)
            clearKeys = keys;
        else
            EXPECT_EQ(keys, clearKeys) << "weather " << c.index << " wrote a key";
        // The index is left as stored, even 7, which is not clamped to a known weather.
        EXPECT_EQ(w.store->getInt("weatherindex", -1), c.index);
    }
}

// A tunnel volume with its two effects, and a car and another body to drive through it.
struct Tunnel {
    test::TestWorld w;
    Object* rain = nullptr;
    Object* snow = nullptr;
    Object* volume = nullptr;
    TunnelRainClose* tunnel = nullptr;

    // The trigger callbacks are called by the tests themselves, so the box needs no size or
    // position and no physics step has to run.
    Tunnel() {
        Scene& s = w.emptyScene();
        rain = &s.createObject("Rain");
        snow = &s.createObject("Snow");
        volume = &s.createObject("Volume");
        volume->add<BoxCollider>().isTrigger = true;
        tunnel = &volume->add<TunnelRainClose>();
        tunnel->Rain = rain;
        tunnel->Snow = snow;
    }
    // The tag doubles as the object's name. The returned collider belongs to the tunnel's scene,
    // so it must not be used after the Tunnel is gone.
    Collider& body(const char* tag) {
        Object& o = w.scene().createObject(tag);
        o.setTag(tag);
        return o.add<BoxCollider>();
    }
};

// Entering hides the effect of the current weather and leaves the other alone: with index 1 rain
// goes and snow stays, with index 2 the reverse. Leaving shows it again, and index 3 changes
// neither.
TEST(TunnelRainClose, ThePlayerHidesTheFallingEffectInsideAndBringsItBackOutside) {
    struct Case {
        int weather;
        bool rainInside, snowInside, rainAfter, snowAfter;
    };
    // Both effects start shown, so each rule shows what it changes.
    for (Case c : {Case{1, false, true, true, true}, Case{2, true, false, true, true},
                   Case{3, true, true, true, true}}) {
        Tunnel t;
        // Stored after the tunnel is built, so the component cannot rely on an index read while it
        // was being constructed.
        t.w.store->setInt("weatherindex", c.weather);
        Collider& car = t.body("Player");
        t.tunnel->onTriggerEnter(car);
        EXPECT_EQ(t.rain->activeSelf(), c.rainInside) << c.weather;
        EXPECT_EQ(t.snow->activeSelf(), c.snowInside) << c.weather;
        t.tunnel->onTriggerExit(car);
        EXPECT_EQ(t.rain->activeSelf(), c.rainAfter) << c.weather;
        EXPECT_EQ(t.snow->activeSelf(), c.snowAfter) << c.weather;
    }
}

TEST(TunnelRainClose, InClearWeatherAnyColliderLeavingHidesBothAndOthersAreIgnoredInRain) {
    Tunnel clear;
    clear.w.store->setInt("weatherindex", 0);
    // Leaving without having entered, and with a tag other than the player's, is enough in clear
    // weather. The rain half of this test shows that the same kind of body changes nothing there.
    clear.tunnel->onTriggerExit(clear.body("Untagged"));
    EXPECT_FALSE(clear.rain->activeSelf());
    EXPECT_FALSE(clear.snow->activeSelf());

    Tunnel rain;
    rain.w.store->setInt("weatherindex", 1);
    Collider& other = rain.body("aiCar");
    rain.tunnel->onTriggerEnter(other);
    EXPECT_TRUE(rain.rain->activeSelf());
    // Hidden by hand first: with the rain already showing, an exit that wrongly brought it back
    // would go unnoticed.
    rain.rain->setActive(false);
    rain.tunnel->onTriggerExit(other);
    EXPECT_FALSE(rain.rain->activeSelf());
}

TEST(Weather, MissingEffectsAndMaterialsAreSkippedWithOneLineEach) {
    test::TestWorld w;
    Scene& s = w.emptyScene();
    w.store->setInt("weatherindex", 1);
    auto& weather = s.createObject("Weather").add<WeatherManager>();
    s.createObject("Ground").add<SnowGetTexture>();
    // The tunnel has a world and a log of its own, so its message about the missing rain is not
    // counted among the lines in w.
    Tunnel t;
    t.tunnel->Rain = nullptr;
    t.w.store->setInt("weatherindex", 1);
    Collider& car = t.body("Player");
    t.tunnel->onTriggerEnter(car);
    t.tunnel->onTriggerEnter(car);
    // However often the manager meets the missing rain, before or during this switch to snow, the
    // log must end up with one line about it.
    weather.SetWeather(2);
    int rainLines = 0;
    for (const auto& line : w.log.lines)
        rainLines += line.find("no rain object") != std::string::npos;
    EXPECT_EQ(rainLines, 1);
    EXPECT_TRUE(w.log.contains("no GrassMaterial"));
    EXPECT_TRUE(t.w.log.contains("no Rain object"));
}

} // namespace
} // namespace kerbside
