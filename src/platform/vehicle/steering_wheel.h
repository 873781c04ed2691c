#pragma once
// Turns the car's steering wheel (the object it sits on) about its own forward axis with
// the steering input the car drove with, from the authored rest pose.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/gtc/quaternion.hpp>

namespace kerbside {

class Vehicle;

class SteeringWheel : public Component {
public:
    float turnAngle = 120.0f; // degrees the wheel turns at full lock

    void onStart() override;
    void onFrame() override;

    static void describe(TypeBuilder<SteeringWheel>& t);

private:
    Ref<Vehicle> car_;
    glm::quat rest_{1.0f, 0.0f, 0.0f, 0.0f};
};

} // namespace kerbside
