#include "presentation/FreeOrbitCamera.h"

#include "platform/data/registry.h"
#include "platform/log/log.h"
#include "platform/physics/collider.h"
#include "platform/physics/collision.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/platform.h"
#include "platform/render/camera.h"
#include "platform/scene/object.h"
#include "platform/scene/scene.h"
#include "platform/scene/transform.h"
#include "platform/ui/interface_hit.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

namespace {

// A clamp that never sees crossed bounds: when lo > hi the lower bound wins.
float clampLowWins(float v, float lo, float hi) {
    return std::max(lo, std::min(v, hi));
}

// 1 - e^(-dt/lag): the share of a gap closed in one frame; a lag of 0 or less is rigid.
float ease(float dt, float lag) {
    return lag > 0.0f ? 1.0f - std::exp(-dt / lag) : 1.0f;
}

// The forward axis of a lens at this heading and pitch (degrees, pitch down positive, as
// Transform spells its Euler angles).
glm::vec3 forwardOf(float yaw, float pitch) {
    const float y = glm::radians(yaw), p = glm::radians(pitch);
    return {std::sin(y) * std::cos(p), -std::sin(p), std::cos(y) * std::cos(p)};
}

} // namespace

void FreeOrbitCamera::describe(TypeBuilder<FreeOrbitCamera>& t) {
    t.field("target", &FreeOrbitCamera::target);
    t.field("minDistance", &FreeOrbitCamera::minDistance);
    t.field("maxDistance", &FreeOrbitCamera::maxDistance);
    t.field("minPitch", &FreeOrbitCamera::minPitch);
    t.field("maxPitch", &FreeOrbitCamera::maxPitch);
    t.field("lookHeight", &FreeOrbitCamera::lookHeight);
    t.field("dragSpeed", &FreeOrbitCamera::dragSpeed);
    t.field("zoomStep", &FreeOrbitCamera::zoomStep);
    t.field("smoothing", &FreeOrbitCamera::smoothing);
    t.field("clearance", &FreeOrbitCamera::clearance);
    t.field("interfaceBlocks", &FreeOrbitCamera::interfaceBlocks);
    t.method("handBack", &FreeOrbitCamera::handBack);
    t.readout("active", [](const FreeOrbitCamera& c) { return c.active(); });
    t.readout("yaw", [](const FreeOrbitCamera& c) { return c.yaw(); });
    t.readout("pitch", [](const FreeOrbitCamera& c) { return c.pitch(); });
    t.readout("distance", [](const FreeOrbitCamera& c) { return c.distance(); });
}

glm::vec3 FreeOrbitCamera::lookPoint() const {
    const Object* t = target.get();
    const glm::vec3 base = t ? t->transform().position() : transform().position();
    return base + glm::vec3(0.0f, lookHeight, 0.0f);
}

Camera* FreeOrbitCamera::takenOver() const {
    return given_.get();
}

Camera& FreeOrbitCamera::lens() {
    if (Camera* c = lens_.get()) return *c;
    Camera* c = object().get<Camera>();
    if (!c) c = &object().add<Camera>();
    lens_ = c;
    return *c;
}

void FreeOrbitCamera::takeOver(Camera& camera) {
    if (&camera == lens_.get()) return;
    if (minDistance > maxDistance)
        logging::warning("FreeOrbitCamera on \"" + object().path() +
                         "\": minDistance is above maxDistance; the lower one wins");
    given_ = &camera;
    // Starts where the given camera stands, looking at the target from there.
    const glm::vec3 from = camera.transform().position();
    const glm::vec3 toward = lookPoint() - from;
    const float length = glm::length(toward);
    if (length > 1e-3f) {
        goalYaw_ = glm::degrees(std::atan2(toward.x, toward.z));
        goalPitch_ = glm::degrees(std::asin(std::clamp(-toward.y / length, -1.0f, 1.0f)));
        goalDistance_ = length;
    } else {
        goalYaw_ = camera.transform().yaw();
        goalPitch_ = 20.0f;
        goalDistance_ = 0.5f * (minDistance + maxDistance);
    }
    clampGoal();
    yaw_ = goalYaw_;
    pitch_ = goalPitch_;
    distance_ = goalDistance_;
    ignored_.clear();

    // The lens draws what the given camera would, from here.
    Camera& own = lens();
    own.fieldOfView = camera.fieldOfView;
    own.nearClipPlane = camera.nearClipPlane;
    own.farClipPlane = camera.farClipPlane;
    own.orthographic = camera.orthographic;
    own.orthographicSize = camera.orthographicSize;
    own.clearColor = camera.clearColor;
    own.clearSkybox = camera.clearSkybox;
    own.viewport = camera.viewport;
    float top = camera.depth;
    for (Camera* c : scene().findAll<Camera>())
        if (c != &own) top = std::max(top, c->depth);
    own.depth = top + 1.0f;
    object().setTag("MainCamera");
    own.setEnabled(true);
    active_ = true;
    place(0.0f);
}

void FreeOrbitCamera::handBack() {
    active_ = false;
    given_ = nullptr;
    ignored_.clear();
    if (Camera* c = lens_.get()) c->setEnabled(false);
}

void FreeOrbitCamera::onDisable() {
    handBack();
}

void FreeOrbitCamera::orbit(glm::vec2 degrees) {
    goalYaw_ += degrees.x;
    goalPitch_ += degrees.y;
    clampGoal();
}

void FreeOrbitCamera::zoom(float notches) {
    const float keep = std::clamp(1.0f - zoomStep, 0.05f, 1.0f);
    goalDistance_ *= std::pow(keep, notches);
    clampGoal();
}

void FreeOrbitCamera::clampGoal() {
    if (!std::isfinite(goalYaw_)) goalYaw_ = yaw_;
    if (!std::isfinite(goalPitch_)) goalPitch_ = pitch_;
    if (!std::isfinite(goalDistance_)) goalDistance_ = distance_;
    // The heading stays within one turn of the shown one, so easing takes the short way.
    goalYaw_ = yaw_ + std::remainder(goalYaw_ - yaw_, 360.0f);
    goalPitch_ = clampLowWins(goalPitch_, std::max(minPitch, -89.0f), std::min(maxPitch, 89.0f));
    goalDistance_ = clampLowWins(goalDistance_, std::max(minDistance, 0.01f), maxDistance);
}

void FreeOrbitCamera::readInput() {
    const Input& input = world().platform().input;
    const bool blocks = interfaceBlocks && !world().platform().interfaceHidden;
    const glm::vec2 screen = input.screenSize();
    std::vector<const Touch*> live;
    for (const Touch& t : input.touches()) {
        if (t.phase == TouchPhase::Began && blocks &&
            ((t.id == 0 && input.pointerOverInterface()) ||
             interfaceAt(scene(), t.position, screen)))
            ignored_.insert(t.id);
        const bool over = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        if (!ignored_.count(t.id) && !over) live.push_back(&t);
        if (over) ignored_.erase(t.id);
    }
    // One finger (or the mouse) turns; dragging right swings the lens to the left of the
    // target, so the target seems to turn with the hand.
    if (live.size() == 1) orbit(glm::vec2(live[0]->delta.x, -live[0]->delta.y) * dragSpeed);
    // Two fingers pinch: spreading them brings the lens nearer by the same ratio.
    if (live.size() == 2) {
        const Touch& a = *live[0];
        const Touch& b = *live[1];
        const float before = glm::distance(a.position - a.delta, b.position - b.delta);
        const float now = glm::distance(a.position, b.position);
        if (before > 1.0f && now > 1.0f) {
            goalDistance_ *= before / now;
            clampGoal();
        }
    }
    // The wheel axis reads 0.1 a notch.
    if (float wheel = input.axis("Mouse ScrollWheel"); wheel != 0.0f) zoom(wheel * 10.0f);
}

void FreeOrbitCamera::onLateFrame() {
    if (!active_) return;
    if (!given_.get()) { // the camera it stood in for is gone: nothing to hand back to
        handBack();
        return;
    }
    readInput();
    place(std::max(world().time().unscaledDeltaTime, 0.0f));
}

void FreeOrbitCamera::place(float dt) {
    const float k = ease(dt, smoothing);
    yaw_ += (goalYaw_ - yaw_) * k;
    pitch_ += (goalPitch_ - pitch_) * k;
    distance_ += (goalDistance_ - distance_) * k;
    const glm::vec3 look = lookPoint();
    const glm::vec3 forward = forwardOf(yaw_, pitch_);
    glm::vec3 at = look - forward * distance_;
    // Out of walls, the ground and other cars: stop short of the first solid thing between
    // the point looked at and the lens.
    if (auto* physics = scene().findSystem<PhysicsWorld>(); physics && clearance > 0.0f) {
        // The target's own body is passed through; so is the body round the point looked at
        // when the target is a marker inside it (the garage's car).
        const Object* t = target.get();
        const RigidBody* own = t ? t->get<RigidBody>() : nullptr;
        if (!own)
            for (Collider* c : physics->overlapSphere(look, 0.01f))
                if ((own = c->attachedRigidBody())) break;
        RaycastHit hit;
        if (physics->sphereCast(look, at, clearance, hit, own))
            at = look - forward * std::max(hit.distance - 0.05f, 0.0f);
    }
    transform().setPose(at, eulerDegrees(glm::vec3(pitch_, yaw_, 0.0f)));
}

} // namespace kerbside
