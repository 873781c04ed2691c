// The level grids, the result panels of both families, level activation with its bounds,
// and the row of scene buttons with its loading progress.
#include "driving/LevelGetManager.h"
#include "driving/LevelSave.h"
#include "driving/LevelSaveSystem.h"
#include "driving/LevelSelectPark.h"
#include "driving/LevelSelectScane.h"
#include "driving/Level_Manager_park.h"

#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

// Element i is named with the stem followed by i, so a stem of "Lock" and n of 3 give Lock0, Lock1
// and Lock2. The position in the list doubles as the level id in these tests.
std::vector<Ref<Object>> objects(Scene& s, const char* stem, int n, Object* parent = nullptr) {
    std::vector<Ref<Object>> out;
    for (int i = 0; i < n; ++i)
        out.push_back(&s.createObject(stem + std::to_string(i), parent));
    return out;
}

// Reads each object's own flag, so the result does not depend on whether its parent is switched
// on. For lock icons, true means the level is still locked.
std::vector<bool> shown(const std::vector<Ref<Object>>& list) {
    std::vector<bool> out;
    for (Object* o : list)
        out.push_back(o->activeSelf());
    return out;
}

TEST(LevelSelect, FirstStartOfTheParkingGridOpensOnlyLevelZero) {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& grid = s.createObject("Grid");
    // The grid is off while its icon list is filled, because it counts and hides the icons when it
    // is switched on.
    grid.setActive(false);
    auto& park = grid.add<LevelSelectPark>();
    park.ParkLvlLockicon = objects(s, "Lock", 3);
    grid.setActive(true);
    t.frames(1);
    // With an empty store the grid writes an unlocked count of 1 and takes the maximum from its
    // three icons. Icon 0 is hidden and the other two stay.
    EXPECT_EQ(t.store->getInt("CarLevelNum"), 1);
    EXPECT_EQ(t.store->getInt("maksLevel"), 3);
    EXPECT_EQ(shown(park.ParkLvlLockicon), (std::vector<bool>{false, true, true}));

    // Ids 1 and 2 are locked and -1 lies outside the list. Each call must be ignored entirely,
    // leaving both the scene and the stored id untouched.
    for (int locked : {1, 2, -1})
        park.LoadLevel(locked);
    t.frames(1);
    EXPECT_EQ(t.scene().name(), "Test");
    EXPECT_FALSE(t.store->hasKey("CarLevelID"));

    // Set to 1 beforehand so that the 0 checked below shows that LoadLevel itself turned free roam
    // off.
    t.store->setInt("ispark", 1);
    park.LoadLevel(0);
    t.frames(1);
    EXPECT_EQ(t.scene().name(), "OpenWorldMap");
    EXPECT_EQ(t.store->getInt("ispark"), 0);
    EXPECT_EQ(t.store->getInt("CarLevelID"), 0);
}

TEST(LevelSelect, StoredCountHidesIconsUpToAllOfThem) {
    // A count of 2 hides icons 0 and 1 and leaves icon 2. A count of 50 hides all three without
    // running past the list, and currentlevel keeps the stored 50 instead of being cut to 3.
    for (int unlocked : {2, 50}) {
        TestWorld t;
        t.store->setInt("CarLevelNum", unlocked);
        Scene& s = t.emptyScene();
        Object& grid = s.createObject("Grid");
        grid.setActive(false);
        auto& park = grid.add<LevelSelectPark>();
        park.ParkLvlLockicon = objects(s, "Lock", 3);
        grid.setActive(true);
        t.frames(1);
        EXPECT_EQ(park.currentlevel, unlocked);
        EXPECT_EQ(shown(park.ParkLvlLockicon), (std::vector<bool>{false, false, unlocked < 3}));
    }
}

TEST(LevelSelect, MaxLevelFollowsTheGridShownLast) {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& parkGrid = s.createObject("Park");
    parkGrid.setActive(false);
    parkGrid.add<LevelSelectPark>().ParkLvlLockicon = objects(s, "P", 12);
    Object& offGrid = s.createObject("Offroad");
    offGrid.setActive(false);
    auto& off = offGrid.add<LevelSelectScane>();
    off.offroad_İcons = objects(s, "O", 3);

    parkGrid.setActive(true);
    EXPECT_EQ(t.store->getInt("maksLevel"), 12);
    offGrid.setActive(true);
    EXPECT_EQ(t.store->getInt("maksLevel"), 3);
    EXPECT_EQ(t.store->getInt("LevelNum"), 1);
    EXPECT_EQ(off.offroad_currentlevel, 1);
    // The parking grid is shown a second time to prove that it writes its maximum on every
    // showing. If it wrote on its first start alone, the offroad grid's 3 would remain.
    parkGrid.setActive(false);
    parkGrid.setActive(true);
    EXPECT_EQ(t.store->getInt("maksLevel"), 12);

    // One offroad level is unlocked, so id 1 must be refused without storing anything, while id 0
    // is stored and opens the scene.
    off.OffroadLoadLevel(1);
    t.frames(1);
    EXPECT_FALSE(t.store->hasKey("Level_ID"));
    off.OffroadLoadLevel(0);
    t.frames(1);
    EXPECT_EQ(t.scene().name(), "Offroad");
    EXPECT_EQ(t.store->getInt("Level_ID"), 0);
}

// Both result-panel families, one table.
struct Family {
    // The store key that holds this family's chosen level id.
    const char* idKey;
    // Adds the family's component to an object and hands it the list of levels, hiding that the
    // list has a different field name in each class.
    void (*add)(Object&, std::vector<Ref<Object>>);
    // Runs one of the result buttons, chosen by name, on the component that add put on the object.
    void (*call)(Object&, const char*);
};

// Turns a method name from the table into a call, so one table can drive both classes. A name that
// matches none of the four calls nothing, so a new operation needs a line here too.
template <class T> void callOp(Object& o, const char* op) {
    T* p = o.get<T>();
    std::string name = op;
    if (name == "Continue") p->Continue();
    if (name == "ExitWin") p->ExitWin();
    if (name == "Retry") p->Retry();
    if (name == "Exit") p->Exit();
}

const Family families[] = {
    {"CarLevelID", [](Object& o, std::vector<Ref<Object>> l) { o.add<LevelSave>().Levels = l; },
     callOp<LevelSave>},
    {"Level_ID",
     [](Object& o, std::vector<Ref<Object>> l) { o.add<LevelSaveSystem>().offroad_Levels = l; },
     callOp<LevelSaveSystem>},
};

TEST(ResultPanels, ContinueExitWinRetryAndExit) {
    // The maximum is 10, so id 9 is the last level: Continue goes to the menu there and keeps 9,
    // while from id 3 it moves to 4 and plays on. ExitWin adds one even at the end, giving 10, an
    // id that the activation test below expects to switch nothing on. Retry and Exit leave the id
    // alone.
    const struct {
        const char* op;
        int id;
        const char* scene;
        int idAfter;
    } cases[] = {{"Continue", 9, "MainMenu", 9},  {"Continue", 3, "OpenWorldMap", 4},
                 {"ExitWin", 3, "MainMenu", 4},   {"ExitWin", 9, "MainMenu", 10},
                 {"Retry", 3, "OpenWorldMap", 3}, {"Exit", 3, "MainMenu", 3}};
    for (const Family& fam : families)
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(fam.idKey) + " " + c.op + " " + std::to_string(c.id));
            TestWorld t;
            t.store->setInt("maksLevel", 10);
            t.store->setInt(fam.idKey, c.id);
            t.store->setInt("ispark", 1); // the map scene reloads in free roam: no level runs
            // The hand-made scene carries the map's name, so for both families Continue and Retry
            // are expected to end in OpenWorldMap, even though the offroad levels have their own
            // scene.
            Scene& s = t.emptyScene("OpenWorldMap");
            Object& panels = s.createObject("Results");
            fam.add(panels, objects(s, "Level", 10));
            // One frame lets the component start before its button is pressed, and one after the
            // call lets the requested scene come in. The old scene's objects are not used after
            // that.
            t.frames(1);
            fam.call(panels, c.op);
            t.frames(1);
            EXPECT_EQ(t.scene().name(), c.scene);
            EXPECT_EQ(t.store->getInt(fam.idKey), c.idAfter);
        }
}

TEST(LevelActivation, OnlyAnIdInsideTheListSwitchesALevelOn) {
    // An id has to be at least 0 and below maksLevel. Id 10 of 10 is one past the end, and id 3
    // with a maximum of 3 is refused although the list holds ten levels, so the stored maximum
    // counts and not just the list's length.
    const struct {
        int id, maks;
        int on; // index switched on, -1 for none
    } cases[] = {{2, 10, 2}, {0, 10, 0}, {10, 10, -1}, {3, 3, -1}, {-1, 10, -1}, {-7, 10, -1}};
    for (const Family& fam : families) {
        const char* key = fam.idKey;
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(key) + " " + std::to_string(c.id));
            TestWorld t;
            t.store->setInt("maksLevel", c.maks);
            t.store->setInt(key, c.id);
            t.store->setInt("CarLevelID", c.id);
            Scene& s = t.emptyScene();
            std::vector<Ref<Object>> levels = objects(s, "Level", 10);
            // New objects start switched on, so they are all switched off first; whatever is on
            // afterwards was activated by the code under test.
            for (Object* l : levels)
                l->setActive(false);
            Object& o = s.createObject("Results");
            fam.add(o, levels);
            // LevelGetManager works on the same list beside LevelSave, so the expected row has to
            // hold with both running. Wrapping the literal in std::string makes this compare text
            // instead of pointers.
            if (key == std::string("CarLevelID")) o.add<LevelGetManager>().Levels = levels;
            t.frames(1);
            std::vector<bool> expected(10, false);
            // For -1 the row stays all false, and the condition also keeps -1 from being used as
            // an index.
            if (c.on >= 0) expected[c.on] = true;
            EXPECT_EQ(shown(levels), expected);
            // A negative id must be reported in the log as well as ignored. For an id that is too
            // large the test makes no demand on the log.
            if (c.id < 0) {
                EXPECT_TRUE(t.log.contains("is negative"));
            }
        }
    }
}

TEST(SceneButtonRow, NothingStoredEnablesOnlyTheFirstButton) {
    // An absent key and a stored 0 differ: the first counts as one unlocked button, the second as
    // none. A negative value also gives none, and 9 enables all three without reaching past the
    // row.
    const struct {
        bool stored;
        int value;
        std::vector<bool> usable;
    } cases[] = {{false, 0, {true, false, false}},
                 {true, 0, {false, false, false}},
                 {true, -4, {false, false, false}},
                 {true, 2, {true, true, false}},
                 {true, 9, {true, true, true}}};
    for (const auto& c : cases) {
        TestWorld t;
        if (c.stored) t.store->setInt("levelsUnlocked", c.value);
        Scene& s = t.emptyScene();
        Object& row = s.createObject("Row");
        auto& m = row.add<Level_Manager_park>();
        // The row is active from the start, so its buttons are filled in before the first frame
        // runs.
        for (int i = 0; i < 3; ++i)
            m.buttons.push_back(&s.createObject("B" + std::to_string(i)).add<Button>());
        t.frames(1);
        std::vector<bool> usable;
        for (Button* b : m.buttons)
            usable.push_back(b->interactable);
        EXPECT_EQ(usable, c.usable) << c.value;
    }
}

TEST(SceneButtonRow, ProgressShowsTheBarAndPercentOfNinetyPercent) {
    // Progress is divided by 0.9, so 0.45 gives 0.5 and a load that has reached 0.9 already shows
    // as complete.
    EXPECT_FLOAT_EQ(Level_Manager_park::progressValue(0.45f), 0.5f);
    EXPECT_EQ(Level_Manager_park::progressLabel(0.45f), "50%");
    EXPECT_EQ(Level_Manager_park::progressLabel(0.0f), "0%");
    EXPECT_EQ(Level_Manager_park::progressLabel(0.9f), "100%");
    // 1.0 / 0.9 would be about 111 percent, so the value has to be capped at 100.
    EXPECT_EQ(Level_Manager_park::progressLabel(1.0f), "100%");
    // The label is not rounded: 0.5 / 0.9 prints with its full float digits, while whole results
    // such as 50 carry no decimals.
    EXPECT_EQ(Level_Manager_park::progressLabel(0.5f), "55.555557%");
}

} // namespace
} // namespace kerbside::test
