#pragma once
// On the driver model in the car: leans it with the steering ("Steer") and keeps both hands
// on the steering wheel's grips through its animator's IK pass.

#include "platform/character/character_animator.h"
#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Object;
class Vehicle;

class PlayerAnimation : public Component, public CharacterIKListener {
public:
    Ref<CharacterAnimator> animator;
    Ref<Object> rightHandObj;
    Ref<Object> leftHandObj;
    Ref<Object> player; // whose animator is used

    void onCreate() override;
    void onFrame() override;
    void onAnimatorIK(CharacterAnimator& a) override;

    static void describe(TypeBuilder<PlayerAnimation>& t);

private:
    Ref<Vehicle> car_;
};

} // namespace kerbside
