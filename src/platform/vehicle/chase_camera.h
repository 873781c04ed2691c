#pragma once
// Moves the scene's camera (the object it sits on) behind and above the car the player drives,
// eased so bumps and turns do not shake the view. It is the camera object's own pose, so the
// window draws what a headless run dumps. While nothing is followed the camera goes back to
// the pose it was authored with and is left there for others to move.

#include "platform/data/registry.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kerbside {

class ChaseCamera : public Component {
public:
    Ref<Object> target;            // what it follows; unset: the player's car while it is driven
    float distance = 6.5f;         // metres behind the target, along its heading on the ground
    float height = 2.6f;           // metres above the target
    float lookHeight = 1.0f;       // the camera looks at this point above the target
    float smoothing = 1.0f / 6.0f; // seconds to close most of a gap (1/e left); 0 is rigid

    // What is followed this frame, or null.
    Object* followed() const;

    void onStart() override;
    void onLateFrame() override;
    void onDisable() override;

    static void describe(TypeBuilder<ChaseCamera>& t);

private:
    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 place_{0.0f}; // the eased place while following
    bool following_ = false;
};

} // namespace kerbside
