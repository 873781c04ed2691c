/*
 * Multiplies a small yaw step, scaled by the frame's time, onto the local rotation, so frame rate
 * does not change the speed.
 */
#include "presentation/DemoRotator.h"

#include "platform/scene/transform.h"
#include "platform/world/world.h"

namespace kerbside {

void DemoRotator::onFrame() {
    const float degrees = 25.0f * world().time().deltaTime;
    Transform& t = transform();
    t.setLocalRotation(t.localRotation() *
                       glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)));
}

} // namespace kerbside
