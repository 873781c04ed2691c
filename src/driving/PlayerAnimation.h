#pragma once
// On the driver model in the car: leans it with the steering ("Steer") and keeps both hands
// on the steering wheel's grips through its animator's IK pass.

#include "platform/character/animator.h"
#include "platform/data/registry.h"
#include "platform/scene/ref.h"

namespace kerbside {

class Object;
class Vehicle;

class PlayerAnimation : public Component, public AnimatorIKListener {
public:
    Ref<Animator> animator;
    Ref<Object> rightHandObj;
    Ref<Object> leftHandObj;
    Ref<Object> player; // whose animator is used

    void onCreate() override;
    void onFrame() override;
    void onAnimatorIK(Animator& a) override;

    static void describe(TypeBuilder<PlayerAnimation>& t);

private:
    Ref<Vehicle> car_;
};

} // namespace kerbside
