/*
 * Remembers a wheel's local pose once, at creation or at the first request for it, so later
 * movement of the object does not change the authored values.
 */
#include "platform/vehicle/wheel.h"

#include "platform/data/registry.h"
#include "platform/scene/object.h"

namespace kerbside {

void Wheel::capture() {
    // A second capture would record a pose the car may already have moved.
    if (captured_) return;
    captured_ = true;
    authoredPosition_ = transform().localPosition();
    authoredRotation_ = transform().localRotation();
}

glm::vec3 Wheel::authoredPosition() {
    capture();
    return authoredPosition_;
}

glm::quat Wheel::authoredRotation() {
    capture();
    return authoredRotation_;
}

void Wheel::describe(TypeBuilder<Wheel>& t) {
    t.field("axle", &Wheel::axle);
    t.field("side", &Wheel::side);
    t.field("radius", &Wheel::radius);
    t.field("width", &Wheel::width);
}

} // namespace kerbside
