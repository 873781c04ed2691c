// The parking level's own readouts: the level's number and the hold bar over the four
// seconds in the spot.
#include "driving/ParkingLevelHud.h"

#include "driving/level_fixture.h"
#include "platform/ui/image.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

struct HudFixture : LevelFixture {
    Text* number = nullptr;
    Image* fill = nullptr;
    Object* badge = nullptr;
    ParkingLevelHud* hud = nullptr;

    explicit HudFixture(int levelId) : LevelFixture(levelId) {
        badge = &scene->createObject("Badge");
        number = &scene->createObject("Number", badge).add<Text>();
        fill = &scene->createObject("Fill").add<Image>();
        hud = &scene->createObject("Hud").add<ParkingLevelHud>();
        hud->badge = badge;
        hud->levelText = number;
        hud->holdFill = fill;
    }
};

TEST(ParkingLevelHud, NamesTheLevelOnlyWhileOneIsPlayedAndKeepsItAfterAnObstacle) {
    HudFixture f(2);
    f.w.frames(1);
    EXPECT_FALSE(f.badge->activeSelf()); // no level switched on: free roam
    f.start();
    EXPECT_TRUE(f.badge->activeSelf());
    EXPECT_EQ(f.number->text, "Level 3");
    f.scene->destroy(*f.manager); // an obstacle ends the level by removing its manager
    f.w.frames(2);
    EXPECT_TRUE(f.badge->activeSelf());
    EXPECT_EQ(f.number->text, "Level 3");
}

TEST(ParkingLevelHud, HoldBarFillsOverTheFourSecondsAndStartsAgainAfterLeaving) {
    HudFixture f(0);
    f.start();
    EXPECT_EQ(f.fill->fillAmount, 0.0f);
    f.park(true);
    f.w.seconds(2.0);
    EXPECT_NEAR(f.fill->fillAmount, 0.5f, 0.03f);
    f.park(false);
    f.w.frames(1);
    EXPECT_EQ(f.fill->fillAmount, 0.0f);
    f.park(true);
    f.w.seconds(1.0);
    EXPECT_NEAR(f.hud->holdShare(), 0.25f, 0.03f);
    f.w.seconds(3.2);
    EXPECT_TRUE(f.manager->winned);
    EXPECT_EQ(f.fill->fillAmount, 1.0f);
}

} // namespace
} // namespace kerbside::test
