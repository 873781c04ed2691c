// The garage's weather in every drive: after a drive on snowy ground, Clear in the garage
// gives every driving scene its plain road and grass again, and snowy ground covers them all.
#include "platform/data/assets.h"
#include "platform/render/material.h"
#include "platform/render/texture.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <string>

namespace kerbside::test {
namespace {

TEST(WeatherInEveryDrive, SnowyGroundThenClearLeavesNoSnowInAnyScene) {
    const char* scenes[] = {"OpenWorldMap", "Offroad", "Race", "Sprint"};
    for (const char* snowyFirst : scenes)
        for (const char* next : scenes) {
            SCOPED_TRACE(std::string(snowyFirst) + " on snow, then " + next);
            TestWorld t; // one world: its materials are shared from scene to scene
            t.store->setInt("ispark", 1);
            t.store->setInt("weatherindex", 3);
            t.load(snowyFirst);
            t.frames(2);
            Material* road = t.assets.get<Material>("materials/asphalt.json");
            Material* grass = t.assets.get<Material>("materials/grass.json");
            ASSERT_NE(road, nullptr);
            EXPECT_EQ(road->mainTexture(), t.assets.get<Texture>("textures/snow_asphalt.png"));

            t.store->setInt("weatherindex", 0);
            t.load(next);
            t.frames(2);
            EXPECT_EQ(road->mainTexture(), t.assets.get<Texture>("textures/asphalt.png"));
            EXPECT_EQ(grass->mainTexture(), t.assets.get<Texture>("textures/grass.png"));
        }
}

} // namespace
} // namespace kerbside::test
