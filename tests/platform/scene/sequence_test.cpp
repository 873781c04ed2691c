// Sequences: waits in game and real time, frames, ending with their owner.

#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside {
namespace {

using test::TestWorld;

// Each coroutine leaves its mark in a plain member once it gets past its wait, which lets a test
// read how far it has come.
class Waiter : public Component {
public:
    Sequence waitGame(double s) {
        co_await wait(s);
        gameDone = true;
    }
    Sequence waitReal(double s) {
        co_await waitRealtime(s);
        realDone = true;
    }
    Sequence countFrames() {
        for (;;) {
            // Counted before the wait, so starting the sequence already gives one tick.
            ++ticks;
            co_await nextFrame();
        }
    }
    Sequence atEnd() {
        co_await endOfFrame();
        endFrames.push_back(world().time().frameCount);
    }
    Sequence failing() {
        // The wait moves the throw out of startSequence and into a later resume, run by the frame
        // loop.
        co_await nextFrame();
        throw std::runtime_error("boom");
    }
    bool gameDone = false;
    bool realDone = false;
    int ticks = 0;
    std::vector<std::uint64_t> endFrames;
};

TEST(Sequence, GameTimeWaitFollowsTheTimeScale) {
    TestWorld w;
    auto& c = w.emptyScene().createObject("A").add<Waiter>();
    c.startSequence(c.waitGame(1.0));
    c.startSequence(c.waitReal(1.0));
    // Game time stands still while real time goes on, so three seconds finish the real wait and
    // leave the game wait at zero.
    w.time().timeScale = 0.0f;
    w.seconds(3.0);
    EXPECT_FALSE(c.gameDone);
    EXPECT_TRUE(c.realDone);
    w.time().timeScale = 1.0f;
    // Game time reaches 0.9 here, short of the 1.0 asked for, and 1.1 after the next step.
    w.seconds(0.9);
    EXPECT_FALSE(c.gameDone);
    w.seconds(0.2);
    EXPECT_TRUE(c.gameDone);
}

TEST(Sequence, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
    TestWorld w;
    auto& c = w.emptyScene().createObject("A").add<Waiter>();
    c.startSequence(c.countFrames());
    EXPECT_EQ(c.ticks, 1);
    w.frames(5);
    // One tick at the start plus one for each of five frames makes 6.
    EXPECT_EQ(c.ticks, 6);
}

TEST(Sequence, EndOfFrameResumesInTheSameFrame) {
    TestWorld w;
    auto& c = w.emptyScene().createObject("A").add<Waiter>();
    w.frames(1);
    c.startSequence(c.atEnd());
    w.frames(1);
    ASSERT_EQ(c.endFrames.size(), 1u);
    // The number recorded on resuming equals the current one, so the sequence did not slip into a
    // later frame.
    EXPECT_EQ(c.endFrames[0], w.time().frameCount);
}

TEST(Sequence, StopsOneByOneAllAtOnceAndWithItsObject) {
    TestWorld w;
    Scene& s = w.emptyScene();
    Object& o = s.createObject("A");
    auto& c = o.add<Waiter>();
    SequenceId one = c.startSequence(c.countFrames());
    w.frames(2);
    c.stopSequence(one);
    w.frames(2);
    // One tick at the start and two from frames make 3. The two frames after the stop add nothing.
    EXPECT_EQ(c.ticks, 3);

    c.startSequence(c.countFrames());
    c.startSequence(c.countFrames());
    c.stopAllSequences();
    w.frames(2);
    // Each of the two starts ticks once before being stopped, so 3 becomes 5.
    EXPECT_EQ(c.ticks, 5);
    EXPECT_EQ(s.sequenceCount(), 0u);

    c.startSequence(c.countFrames());
    o.setActive(false);
    o.setActive(true);
    w.frames(2);
    // The start adds one tick. Deactivating ends the sequence, and activating again does not bring
    // it back, so the count stays at 6.
    EXPECT_EQ(c.ticks, 6);

    c.startSequence(c.waitGame(0.5));
    s.destroy(o);
    w.frames(60);
    EXPECT_EQ(s.sequenceCount(), 0u);
}

TEST(Sequence, InactiveObjectCannotStartOneAndAFailureIsLogged) {
    TestWorld w;
    Object& o = w.emptyScene().createObject("A");
    auto& c = o.add<Waiter>();
    c.startSequence(c.failing());
    w.frames(2);
    EXPECT_TRUE(w.log.contains("boom"));
    o.setActive(false);
    // An id of 0 means nothing was started. The tick count stays at 0, so calling the coroutine
    // does not run its body by itself.
    EXPECT_EQ(c.startSequence(c.countFrames()), 0u);
    EXPECT_EQ(c.ticks, 0);
}

} // namespace
} // namespace kerbside
