// The controls panel in the garage: a row per action, "press a key" capture that binds the
// next key or gamepad input, Esc to cancel, swaps shown, conflicts marked, reset, and every
// change kept in the store.
#include "settings/ControlsPanel.h"

#include "platform/input/bindings.h"
#include "platform/scene/object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

// Root of every lookup here; the rows and the status line are found by path beneath it.
constexpr const char* kPanel = "Canvas/ControlsPanel";
// Compared for exact equality, so it has to match the panel's conflict colour to the last digit.
const glm::vec4 kRed{1.0f, 0.36f, 0.32f, 1.0f};

// A garage with the controls panel on screen, driven as a player would. Call open() first: until
// then there are no cells to find and the panel pointer is null. A store passed in is there before
// the scene loads, which is how a test starts from saved bindings.
struct Panel {
    TestWorld t;
    ControlsPanel* panel = nullptr;

    explicit Panel(std::unique_ptr<Store> store = nullptr) : t(std::move(store)) {}

    // The panel is switched on by hand and given a frame before it is read. A failed assertion
    // here leaves only this method, so the test would carry on with a null panel.
    void open() {
        t.load("MainMenu");
        t.frames(2);
        Object* o = t.scene().findByPath(kPanel);
        ASSERT_NE(o, nullptr);
        o->setActive(true);
        t.frames(1);
        panel = o->get<ControlsPanel>();
        ASSERT_NE(panel, nullptr);
    }
    Object* cell(const char* action, const char* column) {
        return t.scene().findByPath(std::string(kPanel) + "/Box/Rows/" + action + "/" + column);
    }
    // A missing cell reads as "(none)", so the comparison fails with a readable message instead of
    // a crash.
    std::string shown(const char* action, const char* column) {
        Object* o = cell(action, column);
        return o && o->get<Text>() ? o->get<Text>()->text : "(none)";
    }
    void click(const char* action, const char* column) {
        Object* o = cell(action, column);
        ASSERT_NE(o, nullptr) << action << "/" << column;
        ASSERT_TRUE(o->get<Button>()->click()) << action << "/" << column;
        t.frames(1);
    }
    // One frame down and one frame up, so the key is not still held when the next press begins.
    void press(const std::string& key) {
        Input& in = t.platform.input;
        in.setKey(key, true);
        t.frames(1);
        in.setKey(key, false);
        t.frames(1);
    }
    void pressPad(const std::string& input) {
        t.platform.input.pressPad(input);
        t.frames(1);
    }
    std::string status() { return panel->statusText.get()->text; }
    const Bindings& bindings() { return t.platform.bindings; }
};

TEST(ControlsPanel, ListsEveryActionWithItsInputs) {
    Panel p;
    p.open();
    for (const ActionInfo& info : actionTable()) {
        const std::string id(info.id);
        EXPECT_EQ(p.shown(id.c_str(), "Label"), info.label) << id;
        EXPECT_EQ(p.shown(id.c_str(), "Key"), inputDisplayName(std::string(info.key), false));
        EXPECT_EQ(p.shown(id.c_str(), "Pad"), inputDisplayName(std::string(info.pad), true));
    }
    // The loop takes its expected text from the same inputDisplayName, so a wrong name there could
    // go unnoticed. These fixed strings pin the wording itself.
    EXPECT_EQ(p.shown("Throttle", "Key"), "UP");
    EXPECT_EQ(p.shown("Throttle", "Pad"), "RT");
    EXPECT_EQ(p.shown("SteerLeft", "Pad"), "LS LEFT");
    EXPECT_EQ(p.shown("LookLeft", "Key"), "-");

    // Each row on a line of its own, all above the status line (the 25th action once drew
    // over the first row).
    const glm::vec2 screen(1920, 1080);
    auto rectOf = [&](const std::string& path) {
        Object* o = p.t.scene().findByPath(std::string(kPanel) + "/Box/" + path);
        return o ? o->get<RectTransform>()->screenRect(screen) : Rect{};
    };
    std::vector<Rect> rows;
    for (const ActionInfo& info : actionTable())
        rows.push_back(rectOf("Rows/" + std::string(info.id)));
    const Rect status = rectOf("Status");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Screen rectangles count y upwards, so a row above the status line has its lower edge at
        // or over the status line's upper edge. The 0.01 allows for rounding.
        EXPECT_GE(rows[i].min.y, status.max.y - 0.01f) << actionTable()[i].id;
        // Starting at i + 1 compares each pair once and never a row with itself. The slack in the
        // test lets neighbouring rows touch.
        for (std::size_t j = i + 1; j < rows.size(); ++j) {
            const Rect &a = rows[i], &b = rows[j];
            const bool overlap = a.min.x < b.max.x - 0.01f && b.min.x < a.max.x - 0.01f &&
                                 a.min.y < b.max.y - 0.01f && b.min.y < a.max.y - 0.01f;
            EXPECT_FALSE(overlap) << actionTable()[i].id << " and " << actionTable()[j].id;
        }
    }
}

TEST(ControlsPanel, CaptureBindsTheNextKeyAndStoresIt) {
    Panel p;
    p.open();
    p.click("Throttle", "Key");
    EXPECT_TRUE(p.panel->capturing());
    EXPECT_TRUE(p.t.platform.input.capturing()); // the backend leaves the press to the panel
    EXPECT_EQ(p.shown("Throttle", "Key"), "...");
    EXPECT_EQ(p.status(), "PRESS A KEY: Throttle   (Esc cancels)");
    p.press("t");
    EXPECT_FALSE(p.panel->capturing());
    EXPECT_FALSE(p.t.platform.input.capturing());
    EXPECT_EQ(p.bindings().key(Action::Throttle), "t");
    // The store is checked as well as the live bindings, since a change that reached only the
    // bindings would be lost with the session.
    EXPECT_EQ(p.t.store->getString(Bindings::keyKey(Action::Throttle)), "t");
    EXPECT_EQ(p.shown("Throttle", "Key"), "T");
    EXPECT_EQ(p.status(), "Throttle: T");
}

TEST(ControlsPanel, EscapeCancelsAndChangesNothing) {
    Panel p;
    p.open();
    // Esc is a keyboard key but has to end the wait for a gamepad input too, so both columns are
    // tried.
    for (const char* column : {"Key", "Pad"}) {
        p.click("Lights", column);
        p.press("escape");
        EXPECT_FALSE(p.panel->capturing()) << column;
        EXPECT_EQ(p.bindings().key(Action::Lights), "l");
        EXPECT_EQ(p.bindings().pad(Action::Lights), "dpup");
        // Cancelling must write nothing at all; even storing the unchanged default would make this
        // key exist.
        EXPECT_FALSE(p.t.store->hasKey(Bindings::keyKey(Action::Lights)));
        EXPECT_EQ(p.status(), "");
    }
    // Closing the panel while it waits stops the wait too.
    p.click("Lights", "Key");
    p.t.scene().findByPath(kPanel)->setActive(false);
    p.t.frames(1);
    EXPECT_FALSE(p.t.platform.input.capturing());
}

// Esc with nothing waited for closes the panel, as CLOSE does: in a drive that press also
// leaves the pause, and the panel used to stay up over the running game.
TEST(ControlsPanel, EscapeWhileNotWaitingClosesThePanel) {
    Panel p;
    p.open();
    p.press("escape");
    EXPECT_FALSE(p.t.scene().findByPath(kPanel)->activeSelf());
}

TEST(ControlsPanel, TakenInputsSwapAndSaySo) {
    Panel p;
    p.open();
    p.click("Throttle", "Key");
    p.press("down"); // the brake's key
    EXPECT_EQ(p.bindings().key(Action::Throttle), "down");
    // Brake receives the key Throttle gave up, so after the swap neither action is left without a
    // key and no key serves both.
    EXPECT_EQ(p.bindings().key(Action::Brake), "up");
    EXPECT_EQ(p.shown("Brake", "Key"), "UP");
    EXPECT_EQ(p.status(), "Throttle: DOWN   Swapped with Brake: UP");

    p.click("Throttle", "Pad");
    p.pressPad("lefttrigger"); // the brake's trigger
    EXPECT_EQ(p.bindings().pad(Action::Throttle), "lefttrigger");
    EXPECT_EQ(p.bindings().pad(Action::Brake), "righttrigger");
    // The action that lost its input is stored too. If only the one being bound were saved, both
    // would hold the same trigger after a reload.
    EXPECT_EQ(p.t.store->getString(Bindings::padKey(Action::Brake)), "righttrigger");
}

TEST(ControlsPanel, ResetPutsEveryDefaultBack) {
    Panel p;
    p.open();
    p.click("Jump", "Key");
    p.press("j");
    // The dead zone is moved off its default as well, so the test shows that Reset covers more
    // than the keys.
    p.t.platform.bindings.setDeadZone(*p.t.store, 0.4f);
    p.panel->Reset();
    p.t.frames(1);
    EXPECT_EQ(p.bindings().key(Action::Jump), "space");
    // Reset writes the default into the store in place of "j"; it does not just remove the entry.
    EXPECT_EQ(p.t.store->getString(Bindings::keyKey(Action::Jump)), "space");
    EXPECT_FLOAT_EQ(p.bindings().deadZone(), Bindings::defaultDeadZone);
    EXPECT_EQ(p.shown("Jump", "Key"), "SPACE");
}

TEST(ControlsPanel, ConflictsFromAnEditedSaveAreMarked) {
    auto store = std::make_unique<Store>();
    // The panel swaps inputs that are already taken, so a duplicate is planted in the store before
    // the world is built.
    store->setString(Bindings::keyKey(Action::Throttle), "x");
    store->setString(Bindings::keyKey(Action::Brake), "x");
    Panel p(std::move(store));
    p.open();
    auto colour = [&](const char* action) { return p.cell(action, "Key")->get<Text>()->color; };
    EXPECT_EQ(colour("Throttle"), kRed);
    EXPECT_EQ(colour("Brake"), kRed);
    // An action with a key of its own must stay unmarked, or painting every row red would pass.
    EXPECT_NE(colour("Handbrake"), kRed);
    // Rebinding one of them clears both marks.
    p.click("Brake", "Key");
    p.press("b");
    EXPECT_NE(colour("Throttle"), kRed);
    EXPECT_NE(colour("Brake"), kRed);
}

TEST(ControlsPanel, AnActionOutsideTheTableIsRefusedByName) {
    Panel p;
    p.open();
    // Valid indices run from 0 to kActionCount - 1, so these two calls try the first value past
    // each end. Neither may start a wait.
    p.panel->CaptureKey(kActionCount);
    p.panel->CapturePad(-1);
    EXPECT_FALSE(p.panel->capturing());
    EXPECT_TRUE(p.t.log.contains("Canvas/ControlsPanel: ControlsPanel has no action " +
                                 std::to_string(kActionCount)));
}

} // namespace
} // namespace kerbside::test
