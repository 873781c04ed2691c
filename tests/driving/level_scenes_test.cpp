// The authored levels in their scenes: the chosen level alone runs, with its spot, arrow
// and obstacles wired to its manager, and the garage grids count the levels.
#include "driving/CollisionItem.h"
#include "driving/CollisionItemCar.h"
#include "driving/LevelManager.h"
#include "driving/LevelSelectPark.h"
#include "driving/LevelSelectScane.h"
#include "driving/OffroadFinish.h"
#include "driving/Tetikleyici_FrontBack.h"
#include "platform/physics/collider.h"
#include "platform/render/mesh_renderer.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

TEST(LevelScenes, EachParkingLevelRunsAloneWithItsSpotAndObstacles) {
    // Ids run from 0 to 11 to match the maksLevel of 12. The id is stored before the load because
    // the scene picks its level from the store as it starts.
    for (int id = 0; id < 12; ++id) {
        SCOPED_TRACE(id);
        TestWorld t;
        t.store->setInt("ispark", 0);
        t.store->setInt("maksLevel", 12);
        t.store->setInt("CarLevelID", id);
        Scene& s = t.load("OpenWorldMap");
        t.frames(2);
        auto managers = s.findAll<LevelManager>();
        // A count of one shows that the other levels stayed off. It is asserted because the next
        // line takes the first element.
        ASSERT_EQ(managers.size(), 1u);
        LevelManager& m = *managers[0];
        char name[16];
        // Names count from one with two digits while ids count from zero: id 0 is ParkLevel01 and
        // id 11 is ParkLevel12. The longest name takes 11 characters and a terminator, which fits
        // the 16-byte buffer.
        std::snprintf(name, sizeof name, "ParkLevel%02d", id + 1);
        EXPECT_EQ(m.object().name(), name);
        EXPECT_TRUE(m.object().compareTag("Manager"));
        // Ids 0 and 1 are untimed; from id 2 on each level has a time limit.
        EXPECT_EQ(m.timeLimit, id >= 2);
        ASSERT_NE(m.winMenu, nullptr);
        EXPECT_NE(m.moneytext, nullptr);
        EXPECT_NE(m.ParkMeshRender, nullptr);
        EXPECT_TRUE(m.ArrowGizmo && m.ArrowGizmo->activeInHierarchy());
        auto triggers = m.object().getAllInChildren<Tetikleyici_FrontBack>();
        ASSERT_EQ(triggers.size(), 2u);
        // Two triggers of the same type would satisfy the count above and still leave one end of
        // the spot without a trigger.
        EXPECT_NE(triggers[0]->type, triggers[1]->type);
        for (auto* trig : triggers)
            EXPECT_EQ(trig->LvlManager, &m);
        auto cones = m.object().getAllInChildren<CollisionItem>();
        EXPECT_FALSE(cones.empty());
        for (auto* c : cones)
            EXPECT_EQ(c->triggerManager, &m);
        // This loop may run zero times, as the first three levels need not have such cars. The
        // check after it demands at least one from id 3 on.
        for (auto* c : m.object().getAllInChildren<CollisionItemCar>()) {
            EXPECT_EQ(c->triggerManager, &m);
            EXPECT_EQ(c->AlarmLights.size(), 2u);
        }
        if (id >= 3) {
            EXPECT_FALSE(m.object().getAllInChildren<CollisionItemCar>().empty());
        }
    }
}

// The maximum is the same as in the parking test, but ispark is 1 and no level id is stored, so no
// manager may be active.
TEST(LevelScenes, FreeRoamRunsNoLevel) {
    TestWorld t;
    t.store->setInt("ispark", 1);
    t.store->setInt("maksLevel", 12);
    Scene& s = t.load("OpenWorldMap");
    t.frames(2);
    EXPECT_TRUE(s.findAll<LevelManager>().empty());
}

TEST(LevelScenes, EachOffroadLevelHasAFinishZone) {
    for (int id = 0; id < 3; ++id) {
        TestWorld t;
        t.store->setInt("maksLevel", 3);
        // Offroad levels are chosen through Level_ID, separate from the CarLevelID used by the
        // parking levels.
        t.store->setInt("Level_ID", id);
        Scene& s = t.load("Offroad");
        t.frames(2);
        auto finishes = s.findAll<OffroadFinish>();
        ASSERT_EQ(finishes.size(), 1u) << id;
        // Here timeLimit is an amount that must be above zero, whereas in LevelManager the field
        // of that name is an on/off switch.
        EXPECT_GT(finishes[0]->timeLimit, 0.0f);
        EXPECT_TRUE(finishes[0]->object().get<Collider>()->isTrigger);
    }
}

TEST(LevelScenes, GarageGridsCountTheirLevels) {
    TestWorld t;
    Scene& s = t.load("MainMenu");
    t.frames(1);
    Object* park = s.findByPath("Canvas/LevelSelect/ParkingGrid");
    Object* off = s.findByPath("Canvas/LevelSelect/OffroadGrid");
    ASSERT_TRUE(park && off);
    // Switching a grid on must write maksLevel at once, as no frame runs before the check. Both
    // grids write the same key, so the order matters: 12 after the parking grid, then 3 after the
    // offroad one.
    park->setActive(true);
    EXPECT_EQ(t.store->getInt("maksLevel"), 12);
    EXPECT_EQ(park->get<LevelSelectPark>()->currentlevel, 1);
    off->setActive(true);
    EXPECT_EQ(t.store->getInt("maksLevel"), 3);
}

} // namespace
} // namespace kerbside::test
