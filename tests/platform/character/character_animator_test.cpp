// The animator's two-bone solve and its passes: a reachable goal is reached with both bone
// lengths kept, an unreachable one is pointed at, and the lean follows its parameter.

#include "platform/character/character_animator.h"
#include "support/test_world.h"

#include <gtest/gtest.h>

namespace kerbside::test {
namespace {

// Checks the arm solver first by itself and then inside a running character. The first test calls
// the two-bone function directly and measures the joint it returns against the bone lengths, the
// target and the hint. The second builds a small skeleton, lets a listener component supply the
// hand's goal through the animator's IK callback, and compares the hand with that goal after the
// frames have run.
TEST(CharacterAnimator, TwoBoneJointKeepsTheBonesAndBendsToTheHint) {
    const glm::vec3 a(0.0f), hint(0.0f, -1.0f, 0.5f);
    struct Case {
        glm::vec3 target;
        bool reachable;
    };
    // The bones reach 0.3 + 0.25 = 0.55 at most and 0.05 at least. The second target is about 0.47
    // away and fits; the last two are too far and too near.
    for (Case c : {Case{{0, 0, 0.5f}, true}, Case{{0.3f, 0.2f, 0.3f}, true},
                   Case{{0, 0, 2.0f}, false}, Case{{0, 0, 0}, false}}) {
        SCOPED_TRACE(c.target.z);
        glm::vec3 j = twoBoneJoint(a, 0.3f, 0.25f, c.target, hint);
        EXPECT_NEAR(glm::distance(a, j), 0.3f, 1e-4f);
        if (c.reachable) {
            EXPECT_NEAR(glm::distance(j, c.target), 0.25f, 1e-3f);
            EXPECT_LT(j.y, 0.0f); // bent towards the hint's side
        } else if (glm::length(c.target) > 0.0f) {
            // Out of reach, the joint lies on the straight line to the target. A target at the
            // root has no direction, so there only the first bone's length is checked.
            EXPECT_NEAR(glm::dot(glm::normalize(j), glm::normalize(c.target)), 1.0f, 1e-3f);
        }
    }
}

TEST(CharacterAnimator, IKPutsTheHandOnItsGoalAndTheLeanFollowsItsParameter) {
    TestWorld t;
    Scene& s = t.emptyScene();
    Object& body = s.createObject("Body");
    Object& spine = s.createObject("Spine", &body);
    Object& upper = s.createObject("UpperArm", &spine);
    upper.transform().setLocalPosition({0.2f, 0.5f, 0.0f});
    Object& fore = s.createObject("Forearm", &upper);
    // The local offsets are the bone lengths: 0.3 for the upper arm here and 0.28 for the forearm
    // below.
    fore.transform().setLocalPosition({0, 0, 0.3f});
    Object& hand = s.createObject("Hand", &fore);
    hand.transform().setLocalPosition({0, 0, 0.28f});

    // Sits on the same object as the animator, which calls it during its update. Full weights mean
    // the hand must land on the goal itself, not part of the way there.
    struct Goals : Component, CharacterIKListener {
        glm::vec3 at{0.25f, 0.3f, 0.4f};
        void onAnimatorIK(CharacterAnimator& a) override {
            a.setIKPositionWeight(IKGoal::RightHand, 1.0f);
            a.setIKRotationWeight(IKGoal::RightHand, 1.0f);
            a.setIKPosition(IKGoal::RightHand, at);
            a.setIKRotation(IKGoal::RightHand, glm::quat(1, 0, 0, 0));
        }
    };
    auto& animator = body.add<CharacterAnimator>();
    animator.rightUpperArm = &upper;
    animator.rightForearm = &fore;
    animator.rightHand = &hand;
    animator.leanBone = &spine;
    animator.leanAngles = {0, 0, -10};
    auto& goals = body.add<Goals>();
    // The first goal is about 0.45 from the shoulder, within the arm's 0.58 reach.
    t.frames(2);
    EXPECT_NEAR(glm::distance(hand.transform().position(), goals.at), 0.0f, 1e-3f);

    // The goal moves, the hand follows; the lean leans the spine.
    goals.at = {0.1f, 0.45f, 0.45f};
    animator.setFloat("Steer", 1.0f);
    t.frames(1);
    // The arm hangs from the spine, so the lean shifts the shoulder by several centimetres. The
    // hand still meets its goal only if the arm is solved for the leaned pose.
    EXPECT_NEAR(glm::distance(hand.transform().position(), goals.at), 0.0f, 1e-3f);
    // Full steer applies the whole -10 degrees, which reads back as 350.
    EXPECT_NEAR(spine.transform().localEulerAngles().z, 350.0f, 0.01f);
    EXPECT_FLOAT_EQ(animator.getFloat("Steer"), 1.0f);
    // A parameter that was never set reads as zero.
    EXPECT_FLOAT_EQ(animator.getFloat("Never set"), 0.0f);
}

} // namespace
} // namespace kerbside::test
