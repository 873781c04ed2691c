// The player's controls: defaults, remaps that swap on a conflict, reset, and bindings kept in
// the store so a remap survives a restart and a process killed right after its frame.
#include "platform/input/bindings.h"
#include "platform/store/store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <unistd.h>

namespace kerbside {
namespace {

namespace fs = std::filesystem;

TEST(Bindings, DefaultsCoverEveryActionWithoutConflicts) {
    Bindings b;
    EXPECT_EQ(b.key(Action::EnterExit), "f");
    EXPECT_EQ(b.pad(Action::EnterExit), "y");
    EXPECT_EQ(b.key(Action::CameraView), "c");
    EXPECT_EQ(b.pad(Action::CameraView), "back");
    for (const ActionInfo& info : actionTable()) {
        EXPECT_EQ(&actionInfo(info.action), &info) << info.id;
        EXPECT_FALSE(info.pad.empty()) << info.id;
        if (!info.key.empty()) {
            const ActionInfo* owner = b.actionForKey(info.key, info.group);
            ASSERT_NE(owner, nullptr);
            EXPECT_EQ(owner->action, info.action) << info.id << " shares " << info.key;
        }
    }
}

TEST(Bindings, ConflictSwapsWithinAGroupOnly) {
    Store store;
    Bindings b;
    // Brake's key given to throttle: brake gets throttle's old key.
    const ActionInfo* swapped = b.setKey(store, Action::Throttle, "down");
    ASSERT_NE(swapped, nullptr);
    EXPECT_EQ(swapped->action, Action::Brake);
    EXPECT_EQ(b.key(Action::Throttle), "down");
    EXPECT_EQ(b.key(Action::Brake), "up");
    EXPECT_EQ(store.getString(Bindings::keyKey(Action::Brake)), "up");
    // The walking driver's W is another group's: no swap.
    EXPECT_EQ(b.setKey(store, Action::Throttle, "w"), nullptr);
    EXPECT_EQ(b.key(Action::WalkForward), "w");
    // Pause is everywhere: taking its key from a driving action swaps.
    swapped = b.setKey(store, Action::Lights, "escape");
    ASSERT_NE(swapped, nullptr);
    EXPECT_EQ(swapped->action, Action::Pause);
    EXPECT_EQ(b.key(Action::Pause), "l");

    b.resetToDefaults(store);
    EXPECT_EQ(b.key(Action::Throttle), "up");
    Bindings again;
    again.load(store);
    EXPECT_EQ(again.key(Action::Pause), "escape");
}

TEST(Bindings, HostileStoredValuesKeepTheDefaults) {
    Store store;
    store.setInt(Bindings::keyKey(Action::Throttle), 7);
    store.setString(Bindings::padKey(Action::Throttle), std::string(5000, 'x'));
    store.setString(Bindings::keyKey(Action::Brake), std::string("\x01\x02", 2));
    store.setFloat(Bindings::deadZoneKey, std::numeric_limits<float>::quiet_NaN());
    store.setFloat(Bindings::sensitivityKey, 1e30f);
    Bindings b;
    b.load(store);
    EXPECT_EQ(b.key(Action::Throttle), "up");
    EXPECT_EQ(b.pad(Action::Throttle), "righttrigger");
    EXPECT_EQ(b.key(Action::Brake), "down");
    EXPECT_FLOAT_EQ(b.deadZone(), Bindings::defaultDeadZone);
    EXPECT_FLOAT_EQ(b.steerSensitivity(), Bindings::defaultSensitivity);
    b.setDeadZone(store, 5.0f); // clamped, never a zero division past 1
    EXPECT_LE(b.deadZone(), 0.9f);
}

TEST(Bindings, RemapSurvivesAKillRightAfterItsFrame) {
    const fs::path dir = fs::temp_directory_path() / ("kerbside-bind-" + std::to_string(getpid()));
    fs::remove_all(dir);
    std::string error;
    auto store = Store::open(dir / "save.db", &error);
    ASSERT_NE(store, nullptr) << error;
    Bindings b;
    b.setPad(*store, Action::Throttle, "rightshoulder");
    b.setSteerSensitivity(*store, 1.5f);
    store->commitFrame();
    // What a kill leaves: the files as they are now, the game never closed.
    fs::create_directories(dir / "after-kill");
    for (const char* name : {"save.db", "save.db-wal"})
        if (fs::exists(dir / name)) fs::copy_file(dir / name, dir / "after-kill" / name);
    auto reopened = Store::open(dir / "after-kill" / "save.db", &error);
    ASSERT_NE(reopened, nullptr) << error;
    Bindings restored;
    restored.load(*reopened);
    EXPECT_EQ(restored.pad(Action::Throttle), "rightshoulder");
    EXPECT_FLOAT_EQ(restored.steerSensitivity(), 1.5f);
    reopened.reset();
    store.reset();
    fs::remove_all(dir);
}

} // namespace
} // namespace kerbside
