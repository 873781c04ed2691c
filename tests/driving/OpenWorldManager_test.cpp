// The driving scenes' pause panel: pausing stops game time and shows the panel; the ways
// out restore normal time, so no scene starts paused.
#include "driving/OpenWorldManager.h"
#include "platform/data/event.h"
#include "platform/ui/button.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

TEST(OpenWorldManager, PauseAndContinueInEachDrivingScene) {
    for (const char* name : {"OpenWorldMap", "Offroad"}) {
        SCOPED_TRACE(name);
        TestWorld t;
        // Set before the load, so the value is already in the store when the scene starts.
        t.store->setInt("ispark", 1);
        Scene& s = t.load(name);
        t.frames(2);
        auto* manager = s.findFirst<OpenWorldManager>();
        ASSERT_NE(manager, nullptr);
        ASSERT_NE(manager->pausePanel, nullptr);
        EXPECT_FALSE(manager->pausePanel->activeInHierarchy());

        manager->paused();
        EXPECT_TRUE(manager->pausePanel->activeInHierarchy());
        EXPECT_EQ(t.time().timeScale, 0.0f);

        // The panel's own button goes back to the drive.
        Object* resume = s.findByPath("PauseCanvas/PausePanel/Box/ContinueButton");
        ASSERT_NE(resume, nullptr);
        // Clicking the scene's own button, rather than calling the manager, also checks that the
        // button is wired to it.
        ASSERT_TRUE(resume->get<Button>()->click());
        EXPECT_FALSE(manager->pausePanel->activeInHierarchy());
        EXPECT_EQ(t.time().timeScale, 1.0f);
        // The streamed part is evaluated only when the check fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(t.log.errors.empty()) << t.log.errors.front();
    }
}

TEST(OpenWorldManager, RetryAndExitLeaveWithNormalTime) {
    struct Case {
        const char* button;
        const char* scene;
    };
    for (Case c : {Case{"RetryButton", "Offroad"}, Case{"ExitButton", "MainMenu"}}) {
        SCOPED_TRACE(c.button);
        TestWorld t;
        Scene& s = t.load("Offroad");
        t.frames(1);
        // Pausing first makes the later check mean something: the time scale of 1 must come from
        // the button.
        s.findFirst<OpenWorldManager>()->paused();
        Object* b = s.findByPath(std::string("PauseCanvas/PausePanel/Box/") + c.button);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->get<Button>()->click());
        // Checked before another frame is stepped, so the click itself must restore the time and
        // not the scene that follows.
        EXPECT_EQ(t.time().timeScale, 1.0f);
        t.frames(2);
        // Asks the world for its scene again, because s refers to the one that was loaded before
        // the click.
        EXPECT_EQ(t.scene().name(), c.scene);
    }
}

} // namespace
} // namespace kerbside::test
