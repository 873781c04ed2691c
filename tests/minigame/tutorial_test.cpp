// The tutorial sequencers: the finished flag, the step sequence and what is missing.
#include "minigame/MiniGame1Tutorial.h"
#include "minigame/Minigame5Tutorial.h"

#include "platform/scene/scene.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

#include <optional>

namespace kerbside {
namespace {

// One fixture serves both tutorials, which offer the same FinishedKey and NextAnimation. The flag,
// the child hint image and the animator are all in place before activation, when the tutorial
// reads the flag and may play its opening clip.
template <class T> struct Tutorial {
    explicit Tutorial(std::optional<int> flag, bool withHint = true) {
        // An empty optional leaves the key unset, which is a different case from a stored 0.
        if (flag) t.store->setInt(T::FinishedKey, *flag);
        Scene& s = t.emptyScene();
        Object& o = s.createObject("Tutorial");
        o.setActive(false);
        if (withHint) hint = &s.createObject("Hint", &o).add<Image>();
        anim = &o.add<Animator>();
        anim->clips = {{"Tut1MG5", 1.0f}, {"Step1", 1.0f}, {"Step2", 1.0f}};
        tut = &o.add<T>();
        o.setActive(true);
    }
    test::TestWorld t;
    Image* hint = nullptr;
    Animator* anim = nullptr;
    T* tut = nullptr;
};

// A stored 1 blocks the step's clip, and the hint is still transparent after 1.0 s, well past the
// 0.5 s wait. The log line, matched as spelled, shows that the call itself still ran.
TEST(Minigame5Tutorial, FinishedStillOpensButNoStepAnimatesOrShowsItsHint) {
    Tutorial<Minigame5Tutorial> g(1);
    EXPECT_TRUE(Minigame5Tutorial::tutorialFinished);
    EXPECT_EQ(g.anim->currentClip(), "Tut1MG5");
    g.tut->NextAnimation("Step1", 0.5f);
    EXPECT_EQ(g.hint->color.a, 0.0f);
    g.t.seconds(1.0);
    EXPECT_EQ(g.anim->currentClip(), "Tut1MG5");
    EXPECT_EQ(g.hint->color.a, 0.0f);
    EXPECT_TRUE(g.t.log.contains("NEXT ANIMACIJAAAAAA"));
}

// Unset, 0 and 2 all count as unfinished. The step hides the hint at once and brings it back when
// its 0.5 s wait is over.
TEST(MiniGame1Tutorial, AnyFlagButOneLetsEveryStepPlayAndTheHintReturn) {
    for (std::optional<int> flag :
         {std::optional<int>{}, std::optional<int>{0}, std::optional<int>{2}}) {
        Tutorial<MiniGame1Tutorial> g(flag);
        EXPECT_FALSE(MiniGame1Tutorial::tutorialFinished);
        EXPECT_EQ(g.anim->playCount(), 0); // only the other tutorial opens with an animation
        g.tut->NextAnimation("Step1", 0.5f);
        EXPECT_EQ(g.anim->currentClip(), "Step1");
        EXPECT_EQ(g.hint->color.a, 0.0f);
        g.t.seconds(0.6);
        EXPECT_EQ(g.hint->color.a, 1.0f);
        // No "Canvas" here: that part is skipped with a line, the step still runs.
        EXPECT_TRUE(g.t.log.contains("no \"Canvas\""));
    }
}

// The first wait runs from 0 to 1.0 s, the second from 0.5 to 1.5 s. The hint is shown at 1.1 s,
// cleared by hand, and shown again by 1.6 s, so the second call neither cancels nor restarts the
// first.
TEST(MiniGame1Tutorial, OverlappingStepsRunApartAndTheLaterAnimationWins) {
    Tutorial<MiniGame1Tutorial> g(std::nullopt);
    g.tut->NextAnimation("Step1", 1.0f);
    g.t.seconds(0.5);
    g.tut->NextAnimation("Step2", 1.0f);
    EXPECT_EQ(g.anim->currentClip(), "Step2");
    g.t.seconds(0.6); // the first one's wait ends and shows the hint; the second still waits
    EXPECT_EQ(g.hint->color.a, 1.0f);
    g.hint->color.a = 0.0f;
    g.t.seconds(0.5);
    EXPECT_EQ(g.hint->color.a, 1.0f);
}

// The wait counts scaled time: three seconds at scale 0 use up none of the 0.5 s, and it ends only
// after the scale is back at 1.
TEST(MiniGame1Tutorial, ATimeScaleOfZeroHoldsTheWait) {
    Tutorial<MiniGame1Tutorial> g(std::nullopt);
    g.tut->NextAnimation("Step1", 0.5f);
    g.t.time().timeScale = 0.0f;
    g.t.seconds(3.0);
    EXPECT_EQ(g.hint->color.a, 0.0f);
    g.t.time().timeScale = 1.0f;
    g.t.seconds(0.6);
    EXPECT_EQ(g.hint->color.a, 1.0f);
}

TEST(MiniGame1Tutorial, InstanceIsTheFirstUntilItIsGoneAndAMissingHintIsSkipped) {
    Tutorial<MiniGame1Tutorial> g(std::nullopt);
    MiniGame1Tutorial* first = g.tut;
    EXPECT_EQ(MiniGame1Tutorial::Instance(), first);
    // With a Canvas present, a step also activates the TutorialHolder under it, which starts
    // inactive here to make that visible.
    Object& canvas = g.t.scene().createObject("Canvas");
    Object& holder = g.t.scene().createObject("TutorialHolder", &canvas);
    holder.setActive(false);
    Object& other = g.t.scene().createObject("Other");
    auto& second = other.add<MiniGame1Tutorial>();
    EXPECT_EQ(MiniGame1Tutorial::Instance(), first);
    second.NextAnimation("Step1", 0.1f); // no hint, no animator: logged, no crash
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_TRUE(g.t.log.contains("has no hint image"));
    // Destroying the first leaves no instance; the second is not promoted, though its own methods
    // still work. The pointer to the first must not be used from here on.
    g.t.scene().destroy(first->object());
    EXPECT_EQ(MiniGame1Tutorial::Instance(), nullptr);
    second.TaskFinished();
    EXPECT_TRUE(g.t.log.contains("TaskFinished"));
}

} // namespace
} // namespace kerbside
