#include "platform/vehicle/chase_camera.h"

#include "platform/scene/scene.h"
#include "platform/scene/time.h"
#include "platform/vehicle/vehicle.h"
#include "platform/vehicle/vehicle_package.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

namespace {

// The rotation whose forward is `forward` and whose up leans to the world's up; identity
// rotation looks along +Z with +X to the right (the world is left-handed).
bool lookRotation(glm::vec3 forward, glm::quat& out) {
    const glm::vec3 worldUp(0.0f, 1.0f, 0.0f);
    if (glm::length(forward) < 1e-4f) return false;
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(worldUp, f);
    if (glm::length(r) < 1e-4f) return false; // straight up or down: keep the last rotation
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    out = glm::quat_cast(glm::mat3(r, u, f));
    return true;
}

} // namespace

void ChaseCamera::describe(TypeBuilder<ChaseCamera>& t) {
    t.field("target", &ChaseCamera::target);
    t.field("distance", &ChaseCamera::distance);
    t.field("height", &ChaseCamera::height);
    t.field("lookHeight", &ChaseCamera::lookHeight);
    t.field("smoothing", &ChaseCamera::smoothing);
}

void ChaseCamera::onStart() {
    restPosition_ = transform().position();
    restRotation_ = transform().rotation();
}

Object* ChaseCamera::followed() const {
    if (target.assigned()) return target.get();
    auto* package = scene().findSystem<VehiclePackage>();
    Vehicle* car = package ? package->activePlayerVehicle() : nullptr;
    return car && car->canControl ? &car->object() : nullptr;
}

void ChaseCamera::onLateFrame() {
    Object* followedObject = followed();
    if (!followedObject) {
        if (following_) transform().setPose(restPosition_, restRotation_);
        following_ = false;
        return;
    }
    const Transform& t = followedObject->transform();
    glm::vec3 heading = t.forward();
    heading.y = 0.0f;
    heading = glm::length(heading) > 0.01f ? glm::normalize(heading) : glm::vec3(0, 0, 1);
    glm::vec3 want = t.position() - heading * distance + glm::vec3(0.0f, height, 0.0f);
    float dt = std::max(world().time().unscaledDeltaTime, 0.0f);
    float k = smoothing > 0.0f ? 1.0f - std::exp(-dt / smoothing) : 1.0f;
    place_ = following_ ? glm::mix(place_, want, k) : want;
    following_ = true;

    glm::quat rotation = transform().rotation();
    lookRotation(t.position() + glm::vec3(0.0f, lookHeight, 0.0f) - place_, rotation);
    transform().setPose(place_, rotation);
}

void ChaseCamera::onDisable() {
    following_ = false; // a camera switched back on starts from where the car is
}

} // namespace kerbside
