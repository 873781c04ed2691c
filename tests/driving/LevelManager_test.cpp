// The parking level: the hold countdown and its cancel, the win with its pay, record and
// unlock, the timer's stepping and text, the loss by time, and the pause.
#include "driving/LevelManager.h"

#include "driving/level_fixture.h"
#include "platform/render/material.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

// Each pass builds a fresh level, so nothing carries over from the untimed run to the timed one.
// The arrow and the countdown's first "3" are expected both times; the timer panel has to follow
// the timed flag.
TEST(LevelManager, StartShowsArrowAndTimerOnlyWhenTimed) {
    for (bool timed : {false, true}) {
        LevelFixture f(0, timed);
        f.start();
        EXPECT_TRUE(f.arrow->activeSelf());
        EXPECT_EQ(f.timerPanel->activeSelf(), timed);
        EXPECT_EQ(f.countdown->text, "3");
    }
}

// Parks twice. The first hold is broken off after two seconds, which must count for nothing, so
// the second has to run its full four seconds.
TEST(LevelManager, HoldCountsDownAndWinsAfterFourUninterruptedSeconds) {
    LevelFixture f;
    f.markingRenderer->materialSlots = {
        f.w.assets.get<Material>("materials/levels/parking_marking.json")};
    // Both colours are set before start(), because the marking is already painted in the outside
    // colour when start() returns.
    f.manager->CarinSideColor = {0, 1, 0, 1};
    f.manager->CarOutSideColor = {1, 0, 0, 1};
    f.start();
    EXPECT_EQ(f.markingRenderer->renderedMaterial(0)->color(), glm::vec4(1, 0, 0, 1));

    f.park(true);
    f.w.frames(1);
    EXPECT_EQ(f.countdown->text, "3");
    EXPECT_TRUE(f.holdPanel->activeSelf());
    EXPECT_FALSE(f.arrow->activeSelf());
    EXPECT_EQ(f.markingRenderer->renderedMaterial(0)->color(), glm::vec4(0, 1, 0, 1));

    // Leave after two seconds: the check is dropped and the countdown starts again.
    f.w.seconds(2.0);
    EXPECT_EQ(f.countdown->text, "1");
    f.park(false);
    f.w.frames(1);
    EXPECT_FALSE(f.manager->finishingCheckPending());
    EXPECT_EQ(f.countdown->text, "3");
    EXPECT_FALSE(f.holdPanel->activeSelf());
    EXPECT_TRUE(f.arrow->activeSelf());

    f.park(true);
    f.w.frames(1);
    std::vector<std::string> seen{f.countdown->text};
    // At 60 steps a second this is 230 frames. With the one stepped after parking, the hold is
    // about 3.85 s old, just short of the win; the 0.25 s stepped later carries it past four.
    for (int i = 0; i < 4 * 60 - 10; ++i) {
        f.w.frames(1);
        // Stores a text only when it changes, so the list is the exact order shown, and a skipped
        // or repeated number fails the comparison.
        if (seen.back() != f.countdown->text) seen.push_back(f.countdown->text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "2", "1", "0"}));
    EXPECT_FALSE(f.manager->winned) << "the win must not come before four seconds";
    f.w.seconds(0.25);
    EXPECT_TRUE(f.manager->winned);
    EXPECT_TRUE(f.winMenu->activeSelf());
    for (Object* hidden :
         {f.holdPanel, &f.countdown->object(), f.controller, f.dashboard, f.options, f.timerPanel})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    EXPECT_TRUE(f.body->isKinematic);
}

// The rows fit 500 per level, counting from one, plus 20 per whole second left. Id 0 with 45.7 s
// gives 500 + 45 * 20 = 1400; id 2 with 1 min 10.2 s gives 1500 + 10 * 20 = 1700, so the minute
// adds nothing.
TEST(LevelManager, RewardPaysSecondsNotMinutes) {
    const struct {
        int id;
        float minutes, seconds;
        int reward;
    } cases[] = {{0, 0, 45.7f, 1400}, {2, 1, 10.2f, 1700}, {3, 0, 59, 3180}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reward);
        LevelFixture f(c.id, false, c.minutes, c.seconds);
        // Starting from 300 tells adding the reward apart from overwriting the balance.
        f.w.store->setInt("totalMoneyKey", 300);
        f.start();
        f.park(true);
        f.w.seconds(4.5);
        ASSERT_TRUE(f.manager->winned);
        EXPECT_EQ(f.money->text, "Para: " + std::to_string(c.reward) + " $");
        EXPECT_EQ(f.money_(), 300 + c.reward);
        // Paid once, however long the car stays.
        f.w.seconds(5.0);
        EXPECT_EQ(f.money_(), 300 + c.reward);
    }
}

// Times compare by minutes first and seconds second: 1:05.25 replaces 0:30.5 although its seconds
// are fewer, and 0:50 does not replace 1:05.25.
TEST(LevelManager, BestTimeKeepsTheLargestRemainingTime) {
    LevelFixture f(4, false, 0, 30.5f);
    f.start();
    f.park(true);
    f.w.seconds(4.5);
    // The text drops the fraction, while the stored record below keeps the full 30.5.
    EXPECT_EQ(f.remaining->text, "00:30");
    EXPECT_FLOAT_EQ(f.w.store->getFloat("CarSeconds4"), 30.5f);
    // A win with no minutes left writes no minutes key, so a reader of the record must cope with
    // its absence.
    EXPECT_FALSE(f.w.store->hasKey("CarMinutes4"));

    LevelFixture later(4, false, 1, 5.25f);
    later.w.store->setFloat("CarSeconds4", 30.5f);
    later.start();
    later.park(true);
    later.w.seconds(4.5);
    EXPECT_FLOAT_EQ(later.w.store->getFloat("CarMinutes4"), 1.0f);
    EXPECT_FLOAT_EQ(later.w.store->getFloat("CarSeconds4"), 5.25f);

    // A worse time changes nothing.
    LevelFixture worse(4, false, 0, 50.0f);
    worse.w.store->setFloat("CarMinutes4", 1.0f);
    worse.w.store->setFloat("CarSeconds4", 5.25f);
    worse.start();
    worse.park(true);
    worse.w.seconds(4.5);
    EXPECT_FLOAT_EQ(worse.w.store->getFloat("CarMinutes4"), 1.0f);
    EXPECT_FLOAT_EQ(worse.w.store->getFloat("CarSeconds4"), 5.25f);
}

// Ids count from zero and the unlocked number from one, so the highest open level has id + 1 ==
// unlocked. Id 1 with 2 unlocked opens the third; id 0 is a replay and changes nothing; the last
// two rows are already at the count and stay there.
TEST(LevelManager, OnlyWinningTheHighestUnlockedLevelOpensTheNextUpToTheCount) {
    const struct {
        int id, unlocked, maks, after;
    } cases[] = {{1, 2, 10, 3}, {0, 2, 10, 2}, {9, 10, 10, 10}, {2, 3, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        LevelFixture f(c.id);
        f.w.store->setInt("CarLevelNum", c.unlocked);
        f.w.store->setInt("maksLevel", c.maks);
        f.start();
        f.park(true);
        f.w.seconds(4.5);
        EXPECT_EQ(f.w.store->getInt("CarLevelNum"), c.after);
    }
}

TEST(LevelManager, SecondsWrapToFiftyNineAndTheTextFollowsOneStepLater) {
    LevelFixture f(0, true, 1, 0.01f);
    f.start(); // first step: 0.01 - 1/60 drops below zero
    EXPECT_EQ(f.timer->text, "01:00");
    f.w.frames(1); // the wrap: 59 seconds, no minutes, text untouched
    EXPECT_FLOAT_EQ(f.manager->saniye, 59.0f);
    EXPECT_FLOAT_EQ(f.manager->dakika, 0.0f);
    EXPECT_EQ(f.timer->text, "01:00");
    // 59 - 1/60 is about 58.98, shown as 58. The wrap step leaves the text alone, so it goes from
    // 01:00 straight to 00:58.
    f.w.frames(1);
    EXPECT_EQ(f.timer->text, "00:58");
    EXPECT_EQ(f.manager->ReadCurrentTime(), "00:58");
}

// Two seconds on the clock run out halfway through the four-second hold. The five seconds stepped
// after the loss pass the moment the win was due, which shows that the pending check no longer
// pays or opens the win menu.
TEST(LevelManager, TimeRunningOutDuringTheHoldLosesWithoutPay) {
    LevelFixture f(1, true, 0, 2.0f);
    f.start();
    f.park(true);
    f.w.seconds(3.0);
    EXPECT_TRUE(f.manager->stopped());
    EXPECT_TRUE(f.loseMenu->activeSelf());
    EXPECT_EQ(f.timer->text, "00:00");
    for (Object* hidden : {f.holdPanel, f.controller, f.dashboard, f.options, f.timerPanel})
        EXPECT_FALSE(hidden->activeSelf()) << hidden->name();
    EXPECT_TRUE(f.body->isKinematic);
    f.w.seconds(5.0);
    EXPECT_FALSE(f.manager->winned);
    EXPECT_FALSE(f.winMenu->activeSelf());
    EXPECT_EQ(f.money_(), 0);
}

// Five seconds pass with one second on the clock; an untimed level must leave that second
// untouched.
TEST(LevelManager, UntimedLevelNeverLosesByTime) {
    LevelFixture f(0, false, 0, 1.0f);
    f.start();
    f.w.seconds(5.0);
    EXPECT_FALSE(f.loseMenu->activeSelf());
    EXPECT_FLOAT_EQ(f.manager->saniye, 1.0f);
}

// The ten paused seconds would be enough to finish the hold. Afterwards 2 + 1.5 s is still too
// short and 2 + 2.5 s wins, so the hold resumes where it stopped: a restarted one would not be
// done after 2.5 s.
TEST(LevelManager, PauseFreezesTimerCountdownAndCheck) {
    LevelFixture f(0, true, 0, 40.0f);
    f.start();
    f.park(true);
    f.w.seconds(2.0);
    const float seconds = f.manager->saniye;
    const std::string countdown = f.countdown->text;
    f.w.time().timeScale = 0.0f;
    f.w.seconds(10.0);
    EXPECT_FLOAT_EQ(f.manager->saniye, seconds);
    EXPECT_EQ(f.countdown->text, countdown);
    EXPECT_FALSE(f.manager->winned);
    f.w.time().timeScale = 1.0f;
    f.w.seconds(1.5);
    EXPECT_FALSE(f.manager->winned);
    f.w.seconds(1.0);
    EXPECT_TRUE(f.manager->winned);
}

} // namespace
} // namespace kerbside::test
