/*
 * Poses a jointed figure by writing rotations straight to its bones. onStart records their local
 * rotations, and onLateFrame puts those back before adding the lean and the hand solves, so
 * nothing builds up from frame to frame. Listeners set goals through the setIK methods in between,
 * and solve turns the goals into bone rotations, with twoBoneJoint placing the elbow and fromTo
 * giving the turns. onLateFrame does nothing until onStart has run.
 */
#include "platform/character/character_animator.h"

#include "platform/data/registry.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

namespace {

// The shortest rotation turning direction `from` onto direction `to`.
glm::quat fromTo(glm::vec3 from, glm::vec3 to) {
    float lf = glm::length(from), lt = glm::length(to);
    if (lf < 1e-6f || lt < 1e-6f) return glm::quat(1, 0, 0, 0);
    from /= lf;
    to /= lt;
    float c = glm::dot(from, to);
    if (c > 0.99999f) return glm::quat(1, 0, 0, 0);
    // Opposite directions have a cross product near zero, which gives no axis, so an axis at right
    // angles to `from` is made for the half turn. For from = (1, 0, 0) the X attempt is zero too,
    // and the Y one gives (0, 0, 1).
    if (c < -0.99999f) {
        glm::vec3 axis = glm::cross(from, glm::vec3(1, 0, 0));
        if (glm::length(axis) < 1e-4f) axis = glm::cross(from, glm::vec3(0, 1, 0));
        return glm::angleAxis(glm::pi<float>(), glm::normalize(axis));
    }
    glm::vec3 axis = glm::normalize(glm::cross(from, to));
    return glm::angleAxis(std::acos(std::clamp(c, -1.0f, 1.0f)), axis);
}

glm::vec3 perpendicular(glm::vec3 v) {
    glm::vec3 p = glm::cross(v, glm::vec3(0, 1, 0));
    if (glm::length(p) < 1e-4f) p = glm::cross(v, glm::vec3(1, 0, 0));
    return glm::normalize(p);
}

} // namespace

glm::vec3 twoBoneJoint(glm::vec3 a, float l1, float l2, glm::vec3 target, glm::vec3 hint) {
    glm::vec3 toTarget = target - a;
    float d = glm::length(toTarget);
    glm::vec3 u = d > 1e-6f ? toTarget / d : glm::vec3(0, 0, 1);
    // Out of reach: stretch straight at it; too close: fold as far as the bones allow.
    d = std::clamp(d, std::abs(l1 - l2) + 1e-4f, std::max(l1 + l2 - 1e-4f, 1e-4f));
    // Law of cosines for the angle at `a`. With l1 = 3, l2 = 4 and d = 5 it gives (9 + 25 - 16) /
    // 30 = 0.6, so the joint lies 1.8 along u and 2.4 to the side, 4 away from the target.
    float cosA = l1 > 0.0f && d > 0.0f ? (l1 * l1 + d * d - l2 * l2) / (2.0f * l1 * d) : 1.0f;
    cosA = std::clamp(cosA, -1.0f, 1.0f);
    glm::vec3 side = hint - a;
    // Keeps the part of the hint at right angles to the reach. A hint on the line itself has none,
    // so an arbitrary perpendicular picks the side.
    side -= u * glm::dot(side, u);
    glm::vec3 v = glm::length(side) > 1e-5f ? glm::normalize(side) : perpendicular(u);
    return a + u * (l1 * cosA) + v * (l1 * std::sqrt(std::max(0.0f, 1.0f - cosA * cosA)));
}

void CharacterAnimator::describe(TypeBuilder<CharacterAnimator>& t) {
    t.field("leftUpperArm", &CharacterAnimator::leftUpperArm);
    t.field("leftForearm", &CharacterAnimator::leftForearm);
    t.field("leftHand", &CharacterAnimator::leftHand);
    t.field("rightUpperArm", &CharacterAnimator::rightUpperArm);
    t.field("rightForearm", &CharacterAnimator::rightForearm);
    t.field("rightHand", &CharacterAnimator::rightHand);
    t.field("leanBone", &CharacterAnimator::leanBone);
    t.field("leanParameter", &CharacterAnimator::leanParameter);
    t.field("leanAngles", &CharacterAnimator::leanAngles);
}

void CharacterAnimator::setFloat(std::string_view name, float value) {
    auto it = floats_.find(name);
    if (it == floats_.end())
        floats_.emplace(std::string(name), value);
    else
        it->second = value;
}

float CharacterAnimator::getFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void CharacterAnimator::setIKPosition(IKGoal g, glm::vec3 p) {
    goals_[static_cast<int>(g)].position = p;
}
void CharacterAnimator::setIKRotation(IKGoal g, glm::quat r) {
    goals_[static_cast<int>(g)].rotation = r;
}
void CharacterAnimator::setIKPositionWeight(IKGoal g, float w) {
    // Clamped so that the blend in solve cannot overshoot the goal.
    goals_[static_cast<int>(g)].positionWeight = std::clamp(w, 0.0f, 1.0f);
}
void CharacterAnimator::setIKRotationWeight(IKGoal g, float w) {
    goals_[static_cast<int>(g)].rotationWeight = std::clamp(w, 0.0f, 1.0f);
}

void CharacterAnimator::onStart() {
    // The order matters: onLateFrame takes the lean bone's rest rotation from index 6.
    Object* bones[] = {leftUpperArm, leftForearm, leftHand, rightUpperArm,
                       rightForearm, rightHand,   leanBone};
    for (std::size_t i = 0; i < rest_.size(); ++i) {
        rest_[i].bone = bones[i];
        if (bones[i]) rest_[i].rotation = bones[i]->transform().localRotation();
    }
    haveRest_ = true;
}

void CharacterAnimator::solve(const Goal& goal, Object* upper, Object* fore, Object* hand) {
    if (!upper || !fore || !hand) return;
    if (goal.positionWeight > 0.0f) {
        glm::vec3 a = upper->transform().position();
        glm::vec3 b = fore->transform().position();
        glm::vec3 c = hand->transform().position();
        // A weight of 0.5 aims halfway between the hand's present position and the goal.
        glm::vec3 target = glm::mix(c, goal.position, goal.positionWeight);
        glm::vec3 elbow = twoBoneJoint(a, glm::length(b - a), glm::length(c - b), target, b);
        upper->transform().setRotation(fromTo(b - a, elbow - a) * upper->transform().rotation());
        // Read again because turning the upper arm carries the bones below it along; the old
        // positions would aim the forearm wrongly.
        b = fore->transform().position();
        c = hand->transform().position();
        fore->transform().setRotation(fromTo(c - b, target - b) * fore->transform().rotation());
    }
    if (goal.rotationWeight > 0.0f)
        hand->transform().setRotation(
            glm::slerp(hand->transform().rotation(), goal.rotation, goal.rotationWeight));
}

void CharacterAnimator::onLateFrame() {
    if (!haveRest_) return;
    for (const Rest& r : rest_)
        if (Object* bone = r.bone.get()) bone->transform().setLocalRotation(r.rotation);
    if (Object* lean = leanBone.get())
        lean->transform().setLocalRotation(rest_[6].rotation *
                                           eulerDegrees(leanAngles * getFloat(leanParameter)));
    // Cleared before the listeners run, so a goal from an earlier frame does not go on pulling the
    // hand.
    for (Goal& g : goals_)
        g.positionWeight = g.rotationWeight = 0.0f;
    for (auto& c : object().components())
        if (auto* listener = dynamic_cast<CharacterIKListener*>(c.get());
            listener && !c->destroyed())
            listener->onAnimatorIK(*this);
    solve(goals_[static_cast<int>(IKGoal::LeftHand)], leftUpperArm, leftForearm, leftHand);
    solve(goals_[static_cast<int>(IKGoal::RightHand)], rightUpperArm, rightForearm, rightHand);
}

} // namespace kerbside
