#include "platform/vehicle/steering_wheel.h"

#include "platform/data/registry.h"
#include "platform/scene/object.h"
#include "platform/vehicle/vehicle.h"

#include <algorithm>

namespace kerbside {

void SteeringWheel::describe(TypeBuilder<SteeringWheel>& t) {
    t.field("turnAngle", &SteeringWheel::turnAngle);
}

void SteeringWheel::onStart() {
    car_ = object().getInParent<Vehicle>();
    rest_ = transform().localRotation();
}

void SteeringWheel::onFrame() {
    Vehicle* car = car_.get();
    float steer = car ? std::clamp(car->currentInput().steer, -1.0f, 1.0f) : 0.0f;
    // Seen from the seat (looking along +Z), steering right turns the rim clockwise.
    transform().setLocalRotation(
        rest_ * glm::angleAxis(glm::radians(-steer * turnAngle), glm::vec3(0, 0, 1)));
}

} // namespace kerbside
