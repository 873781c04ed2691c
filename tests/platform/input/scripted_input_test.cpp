// Scripted input: held axes, tapped keys, mouse motion and fingers that move with the frames.
#include "platform/headless/script_runner.h"
#include "platform/input/bindings.h"
#include "platform/platform.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

// The least a ScriptRunner needs: it lends out the test's world and reports every restart as
// failed. It holds only a reference, so the TestWorld must outlive it.
struct Host : HeadlessHost {
    test::TestWorld& w;
    explicit Host(test::TestWorld& tw) : w(tw) {}
    World& world() override { return w.world; }
    bool restart(std::string&) override { return false; }
};

// Runs script lines against the world and returns the input after them.
void run(test::TestWorld& w, const std::string& lines) {
    // The runner is new on each call, so a key, axis or finger held from one call to the next must
    // be kept outside it. The tests read the result from w.platform.input.
    Host host(w);
    ScriptRunner runner(host, test::TestWorld::step);
    Script s;
    std::string error;
    ASSERT_TRUE(parseScript("t.txt", lines, s, error)) << error;
    ASSERT_TRUE(runner.run(s, error)) << error;
}

TEST(ScriptedInput, AnAxisIsHeldAcrossFramesUntilSetAgain) {
    test::TestWorld w;
    w.emptyScene();
    const Input& in = w.platform.input;
    run(w, "axis \"Mouse X\" 0.5\nframes 3");
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0.5f);
    // The axis doesn't fall back by itself. Only setting it to 0 lets it go.
    run(w, "axis \"Mouse X\" 0\nframes 1");
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0.0f);
}

// A script's keys drive as the player's do: W A S D and the bound keys through the player's
// bindings, all on or off, the steer eased by the car; a rebound key drives and W given to
// another driving action no longer throttles.
TEST(ScriptedInput, DrivingKeysGoThroughThePlayersBindings) {
    test::TestWorld w;
    w.emptyScene();
    const DrivingInput& d = w.platform.input.driving();
    run(w, "key w down\nkey a down\nframes 2");
    EXPECT_EQ(d.throttle, 1.0f);
    EXPECT_EQ(d.steer, -1.0f);
    EXPECT_TRUE(d.steerDigital);
    run(w, "key a up\nkey d down\nkey space down\nframes 1");
    EXPECT_EQ(d.steer, 1.0f);
    EXPECT_EQ(d.handbrake, 1.0f);
    run(w, "key w up\nkey d up\nkey space up\nframes 1");
    EXPECT_EQ(d.throttle, 0.0f);
    EXPECT_EQ(d.steer, 0.0f);
    EXPECT_EQ(d.handbrake, 0.0f);

    w.platform.bindings.setKey(*w.store, Action::Brake, "w");
    w.platform.bindings.setKey(*w.store, Action::Throttle, "up");
    run(w, "key w down\nframes 1");
    EXPECT_EQ(d.throttle, 0.0f);
    EXPECT_EQ(d.brake, 1.0f);
    run(w, "key w up\nkey up down\nframes 1");
    EXPECT_EQ(d.throttle, 1.0f);
    EXPECT_EQ(d.brake, 0.0f);
}

TEST(ScriptedInput, KeysAndMouseButtonsHoldAndATapLastsOneFrame) {
    test::TestWorld w;
    w.emptyScene();
    const Input& in = w.platform.input;
    // The script's "right" button is read back under the key name "mouse1".
    run(w, "key space down\nmouse right down 10 20\nframes 2");
    EXPECT_TRUE(in.key("space"));
    EXPECT_TRUE(in.key("mouse1"));
    // The script stops right after the tap, so e still reads as pressed. The single frame of the
    // next call ends it.
    run(w, "key space up\nmouse right up 10 20\nkey e tap");
    EXPECT_FALSE(in.key("space"));
    EXPECT_FALSE(in.key("mouse1"));
    EXPECT_TRUE(in.key("e"));
    EXPECT_TRUE(in.keyDown("e"));
    run(w, "frames 1");
    EXPECT_FALSE(in.key("e"));
}

TEST(ScriptedInput, MouseMotionIsReportedOnTheMouseAxesForOneFrame) {
    test::TestWorld w;
    w.emptyScene();
    Input& in = w.platform.input;
    float seen = 0.0f;
    // The first move only sets the starting point. The second is 50 pixels right and 10 up, which
    // gives 5 and -1 at a tenth per pixel.
    run(w, "mouse move 100 100\nmouse move 150 90");
    // Opens the frame by hand, so the axes can be read before endFrame() clears them.
    in.beginFrame(0.0f);
    seen = in.axis("Mouse X");
    EXPECT_FLOAT_EQ(seen, 5.0f); // 50 pixels at the desktop's scale
    EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -1.0f);
    in.endFrame();
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 0.0f);
    // The motion is gone after the frame, but the pointer's position stays.
    EXPECT_EQ(in.pointer(), glm::vec2(150, 90));
}

TEST(ScriptedInput, AFingerMovesWithTheFramesAndItsTimeCountsFromItsDown) {
    test::TestWorld w;
    w.emptyScene();
    const Input& in = w.platform.input;
    run(w, "touch 0 down 100 100\nframes 1");
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Began);
    // Two still frames come before the move, so the delta is that of the last frame alone: 130 -
    // 100 = 30.
    run(w, "frames 2\ntouch 0 move 130 100\nframes 1");
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in.touches()[0].delta, glm::vec2(30, 0));
    // The frame in which the finger began counts as 0, then two still frames and the moving one
    // add a step each.
    EXPECT_NEAR(in.touches()[0].duration, 3 * test::TestWorld::step, 1e-5);
    run(w, "frames 1");
    EXPECT_EQ(in.touches()[0].delta, glm::vec2(0, 0)); // it moved in one frame only
    run(w, "touch 1 down 300 100\nframes 1");
    EXPECT_EQ(in.touchCount(), 2);
    run(w, "touch 0 up 130 100\ntouch 1 up 300 100\nframes 1");
    EXPECT_EQ(in.touchCount(), 2); // the frame they end in still reports them
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
    run(w, "frames 1");
    EXPECT_EQ(in.touchCount(), 0);
}

// The line parses, since 2 is a valid index. Whether that finger is down is known only when the
// script runs, so the runner has to refuse it. The run() helper can't be used here because it
// asserts success.
TEST(ScriptedInput, MovingOrLiftingAFingerThatIsNotDownFails) {
    test::TestWorld w;
    w.emptyScene();
    Host host(w);
    ScriptRunner runner(host, test::TestWorld::step);
    Script s;
    std::string error;
    ASSERT_TRUE(parseScript("t.txt", "touch 2 move 1 1", s, error));
    EXPECT_FALSE(runner.run(s, error));
    EXPECT_NE(error.find("touch 2 is not down"), std::string::npos) << error;
}

} // namespace
} // namespace kerbside
