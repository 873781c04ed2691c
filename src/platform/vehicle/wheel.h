#pragma once
// One wheel of a car, on the wheel's own object below the car. Its authored local position is
// where the suspension meets the body; the car's physics places the object each frame
// (suspension travel, steering, spin, camber), so the wheel is drawn where it rolls.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kerbside {

enum class Axle { Front = 0, Rear = 1 };
enum class Side { Left = 0, Right = 1 };

class Wheel : public Component {
public:
    Axle axle = Axle::Front;
    Side side = Side::Left;
    float radius = 0.33f; // m
    float width = 0.22f;  // m

    // The stance this wheel has now, set by its car from the axle's values.
    float camber = 0.0f;
    float offset = 0.0f;
    float suspensionDistance = 0.2f;
    float spring = 35000.0f;
    float damper = 3500.0f;

    // What the physics measured on the last step.
    bool isGrounded() const { return grounded_; }
    float suspensionLength() const { return suspensionLength_; }
    // How far the tyre slides, 0 (gripping) to 1 (sliding freely); 0 off the ground.
    float slip() const { return slip_; }
    // How far the wheel has turned about its axle, radians 0 to 2π (drawing and recording).
    float spin() const { return spin_; }

    // The local pose the wheel was authored with, before the car moved it.
    glm::vec3 authoredPosition();
    glm::quat authoredRotation();

    void onCreate() override { capture(); }

    static void describe(TypeBuilder<Wheel>& t);

private:
    friend class CarPhysics;
    void capture();
    bool captured_ = false;
    glm::vec3 authoredPosition_{0.0f};
    glm::quat authoredRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    bool grounded_ = false;
    float suspensionLength_ = 0.0f;
    float slip_ = 0.0f;
    float spin_ = 0.0f; // radians about the axle
};

} // namespace kerbside
