#include "platform/vehicle/chase_camera.h"

#include "platform/data/registry.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/scene/object.h"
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

float wrapAngle(float a) {
    return std::remainder(a, 2.0f * float(M_PI));
}

// 1 - e^(-dt/lag): the share of a gap closed in one frame; a lag of 0 or less is rigid.
float ease(float dt, float lag) {
    return lag > 0.0f ? 1.0f - std::exp(-dt / lag) : 1.0f;
}

constexpr int viewCount = 4;
// Nearer than this to the point it looks at, a chase camera would be inside the car.
constexpr float closest = 3.0f;

} // namespace

void ChaseCamera::describe(TypeBuilder<ChaseCamera>& t) {
    t.field("target", &ChaseCamera::target);
    t.field("distance", &ChaseCamera::distance);
    t.field("height", &ChaseCamera::height);
    t.field("lookHeight", &ChaseCamera::lookHeight);
    t.field("smoothing", &ChaseCamera::smoothing);
    t.field("headingLag", &ChaseCamera::headingLag);
    t.field("reverseDelay", &ChaseCamera::reverseDelay);
    t.field("clearance", &ChaseCamera::clearance);
    t.field("view", &ChaseCamera::view);
    t.field("swingWhenReversing", &ChaseCamera::swingWhenReversing);
    t.field("maxHeadingGap", &ChaseCamera::maxHeadingGap);
    t.field("parkingDistance", &ChaseCamera::parkingDistance);
    t.field("parkingHeight", &ChaseCamera::parkingHeight);
    t.field("parkingLookBack", &ChaseCamera::parkingLookBack);
    t.field("parkingHeadingLag", &ChaseCamera::parkingHeadingLag);
    t.field("offerParkingView", &ChaseCamera::offerParkingView);
    t.method("CycleView", &ChaseCamera::CycleView);
    t.method("UseParkingView", &ChaseCamera::UseParkingView);
}

void ChaseCamera::onStart() {
    restPosition_ = transform().position();
    restRotation_ = transform().rotation();
}

CameraView ChaseCamera::currentView() const {
    // A view from a hand-edited scene outside the four is the far chase.
    return view >= 0 && view < viewCount ? CameraView(view) : CameraView::ChaseFar;
}

void ChaseCamera::CycleView() {
    switch (currentView()) {
    case CameraView::Parking:
        view = int(CameraView::ChaseFar);
        break;
    case CameraView::ChaseFar:
        view = int(CameraView::ChaseNear);
        break;
    case CameraView::ChaseNear:
        view = int(CameraView::Bonnet);
        break;
    case CameraView::Bonnet:
        view = int(offerParkingView ? CameraView::Parking : CameraView::ChaseFar);
        break;
    }
    following_ = false; // the new view starts in its place, not eased across the car
}

void ChaseCamera::UseParkingView() {
    offerParkingView = true;
    swingWhenReversing = false;
    maxHeadingGap = 6.0f;
    view = int(CameraView::Parking);
    following_ = false;
}

Object* ChaseCamera::followed() const {
    if (target.assigned()) return target.get();
    auto* package = scene().findSystem<VehiclePackage>();
    Vehicle* car = package ? package->activePlayerVehicle() : nullptr;
    return car ? &car->object() : nullptr;
}

void ChaseCamera::placeOnBonnet(const Object& car) {
    // Just above the body's box, a little ahead of its middle, looking along the car.
    glm::vec3 local(0.0f, 1.2f, 0.4f);
    if (const auto* box = car.get<BoxCollider>())
        local = box->center + glm::vec3(0.0f, box->size.y * 0.5f + 0.15f, box->size.z * 0.15f);
    const Transform& t = car.transform();
    glm::vec3 at = glm::vec3(t.worldMatrix() * glm::vec4(local, 1.0f));
    glm::quat rotation = transform().rotation();
    lookRotation(t.forward() + glm::vec3(0.0f, -0.08f, 0.0f), rotation);
    transform().setPose(at, rotation);
}

void ChaseCamera::onLateFrame() {
    Object* followedObject = followed();
    if (!followedObject) {
        if (following_) transform().setPose(restPosition_, restRotation_);
        following_ = false;
        reversing_ = 0.0f;
        return;
    }
    if (currentView() == CameraView::Bonnet) {
        placeOnBonnet(*followedObject);
        following_ = false;
        return;
    }
    const Transform& t = followedObject->transform();
    float dt = std::max(world().time().unscaledDeltaTime, 0.0f);

    // Reversing for a moment turns the view round to look where the car is going, where
    // the scene wants that; otherwise the camera stays behind the tail, so left stays left.
    const Vehicle* car = followedObject->get<Vehicle>();
    bool backwards = car && car->direction() < 0 && car->speedKmh() > 3.0f;
    reversing_ = backwards ? reversing_ + dt : 0.0f;
    glm::vec3 heading = t.forward();
    if (swingWhenReversing && reversing_ > reverseDelay) heading = -heading;
    heading.y = 0.0f;
    const bool parking = currentView() == CameraView::Parking;
    float wantYaw = glm::length(heading) > 0.01f ? std::atan2(heading.x, heading.z) : yaw_;
    if (following_)
        yaw_ += wrapAngle(wantYaw - yaw_) * ease(dt, parking ? parkingHeadingLag : headingLag);
    else
        yaw_ = wantYaw;
    if (maxHeadingGap > 0.0f) {
        const float most = glm::radians(maxHeadingGap);
        yaw_ = wantYaw + std::clamp(wrapAngle(yaw_ - wantYaw), -most, most);
    }
    glm::vec3 back(std::sin(yaw_), 0.0f, std::cos(yaw_));

    glm::vec3 want, look;
    if (parking) {
        want = t.position() - back * parkingDistance + glm::vec3(0.0f, parkingHeight, 0.0f);
        look = t.position() - back * parkingLookBack;
    } else {
        float scale = currentView() == CameraView::ChaseNear ? 0.62f : 1.0f;
        want = t.position() - back * (distance * scale) + glm::vec3(0.0f, height * scale, 0.0f);
        look = t.position() + glm::vec3(0.0f, lookHeight, 0.0f);
    }
    place_ = following_ ? glm::mix(place_, want, ease(dt, smoothing)) : want;
    following_ = true;

    // Out of walls and the ground: from above the car towards its place, stopping short of
    // the first solid thing that is not the car itself.
    const glm::vec3 from = t.position() + glm::vec3(0.0f, lookHeight, 0.0f);
    glm::vec3 at = place_;
    if (auto* physics = scene().findSystem<PhysicsWorld>(); physics && clearance > 0.0f) {
        RaycastHit hit;
        const RigidBody* own = followedObject->get<RigidBody>();
        if (physics->sphereCast(from, place_, clearance, hit, own)) {
            at = from + glm::normalize(place_ - from) * std::max(hit.distance - 0.05f, 0.0f);
            // Pulled in so close it would sit inside the car: rise above it instead.
            if (hit.distance < closest) {
                glm::vec3 above = from - back * 0.5f + glm::vec3(0.0f, height + 0.5f, 0.0f);
                if (physics->sphereCast(from, above, clearance, hit, own))
                    above =
                        from + glm::normalize(above - from) * std::max(hit.distance - 0.05f, 0.0f);
                at = above;
            }
        }
    }

    glm::quat rotation = transform().rotation();
    lookRotation(look - at, rotation);
    transform().setPose(at, rotation);
}

void ChaseCamera::onDisable() {
    following_ = false; // a camera switched back on starts from where the car is
}

} // namespace kerbside
