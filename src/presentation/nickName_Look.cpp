/*
 * Turns the object towards the main camera late in each frame; without a camera at start, it is
 * left alone.
 */
#include "presentation/nickName_Look.h"

#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/transform.h"

#include <glm/gtc/constants.hpp>

#include <algorithm>
#include <cmath>

namespace kerbside {

void nickName_Look::onStart() {
    if (Camera* cam = Camera::main(scene())) mainCameraTransform = &cam->object();
}

void nickName_Look::onLateFrame() {
    Object* cam = mainCameraTransform.get();
    if (!cam) return;
    glm::vec3 to = cam->transform().position() - transform().position();
    const float length = glm::length(to);
    if (length < 1e-6f) return; // on the camera: any way is as good
    to /= length;
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    // Rounding can push to.y just past 1, where asin gives NaN, hence the clamp. A camera straight
    // above gives a pitch of -90.
    const float pitch = glm::degrees(-std::asin(std::clamp(to.y, -1.0f, 1.0f)));
    transform().setRotation(eulerDegrees(glm::vec3(pitch, yaw, 0.0f)));
}

} // namespace kerbside
