#pragma once
// A small animator for a jointed model made of objects: named float parameters, a lean
// that one parameter blends in on a bone, and an inverse-kinematics pass that puts the
// hands on goals with a two-bone solve (upper arm, forearm, hand).
//
// Each late frame it starts from the rest pose (the bones' authored local rotations), leans
// `leanBone` by `leanAngles` times the `leanParameter` value, asks the IK listeners on its
// object for this frame's goals, and solves each hand whose weights are above 0. The elbow
// bends towards the side it already points to in the rest pose.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace kerbside {

class CharacterAnimator;

enum class IKGoal { LeftHand = 0, RightHand = 1 };

// Implemented by a component beside the CharacterAnimator that sets goals in the IK pass.
class CharacterIKListener {
public:
    virtual ~CharacterIKListener() = default;
    virtual void onAnimatorIK(CharacterAnimator& animator) = 0;
};

class CharacterAnimator : public Component {
public:
    Ref<Object> leftUpperArm, leftForearm, leftHand;
    Ref<Object> rightUpperArm, rightForearm, rightHand;
    Ref<Object> leanBone;
    std::string leanParameter = "Steer";
    glm::vec3 leanAngles{0.0f, 0.0f, -8.0f}; // degrees at a parameter value of 1

    void setFloat(std::string_view name, float value);
    // 0 for a parameter never set.
    float getFloat(std::string_view name) const;

    // Only valid in the IK pass: where a goal is and how much it counts (0..1).
    void setIKPosition(IKGoal goal, glm::vec3 world);
    void setIKRotation(IKGoal goal, glm::quat world);
    void setIKPositionWeight(IKGoal goal, float weight);
    void setIKRotationWeight(IKGoal goal, float weight);

    void onStart() override;
    void onLateFrame() override;

    static void describe(TypeBuilder<CharacterAnimator>& t);

private:
    struct Goal {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        float positionWeight = 0.0f;
        float rotationWeight = 0.0f;
    };
    struct Rest {
        Ref<Object> bone;
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    void solve(const Goal& goal, Object* upper, Object* fore, Object* hand);

    std::map<std::string, float, std::less<>> floats_;
    std::array<Goal, 2> goals_;
    std::array<Rest, 7> rest_;
    bool haveRest_ = false;
};

// Two-bone IK in one plane: where the middle joint goes so that the chain root `a` with
// bone lengths `l1`, `l2` reaches `target` (or stretches towards it), bending to the side
// `hint` lies on. Exposed for tests.
glm::vec3 twoBoneJoint(glm::vec3 a, float l1, float l2, glm::vec3 target, glm::vec3 hint);

} // namespace kerbside
