/*
 * Steers an orbiting camera once per physics step. Input adds to the turn velocities, the pan
 * amounts and the wanted distance; the velocities move yaw and pitch, and the pose around the
 * target is computed from those. onStart has to run first: it reads the starting angles, settles
 * on touch or mouse and finds the camera to pan. While isgarage is set, focusStep pulls the view
 * towards a fixed pose and input works against that pull. Changes to distance show gradually,
 * because lerpDistance follows it.
 */
#include "presentation/SmoothOrbitCam.h"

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
#include "platform/ui/canvas.h"
#include "platform/ui/interface_hit.h"
#include "platform/world/world.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kerbside {

namespace {

constexpr const char* primaryMouseButton = "mouse0";

// Closes the fraction t of the gap: approach(60, 45, 0.04) gives 59.4. Holding t within 0 and 1
// means a long step or a high rate lands on b and does not overshoot.
float approach(float a, float b, float t) {
    return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

// A clamp that never sees crossed bounds: when lo > hi the lower bound wins.
float clampLowWins(float v, float lo, float hi) {
    // std::clamp is undefined for crossed bounds, while this order is not: for v 5, lo 8 and hi 3
    // the min gives 3 and the max gives 8.
    return std::max(lo, std::min(v, hi));
}

} // namespace

void SmoothOrbitCam::describe(TypeBuilder<SmoothOrbitCam>& t) {
    t.field("target", &SmoothOrbitCam::target);
    t.field("useable", &SmoothOrbitCam::useable);
    t.field("EnableOrbiting", &SmoothOrbitCam::EnableOrbiting);
    t.field("orbitKey", &SmoothOrbitCam::orbitKey);
    t.field("xSpeed", &SmoothOrbitCam::xSpeed);
    t.field("ySpeed", &SmoothOrbitCam::ySpeed);
    t.field("distance", &SmoothOrbitCam::distance);
    t.field("distanceMin", &SmoothOrbitCam::distanceMin);
    t.field("distanceMax", &SmoothOrbitCam::distanceMax);
    t.field("limitToXAxis", &SmoothOrbitCam::limitToXAxis);
    t.field("limitToYAxis", &SmoothOrbitCam::limitToYAxis);
    t.field("yMinLimit", &SmoothOrbitCam::yMinLimit);
    t.field("yMaxLimit", &SmoothOrbitCam::yMaxLimit);
    t.field("xMinLimit", &SmoothOrbitCam::xMinLimit);
    t.field("xMaxLimit", &SmoothOrbitCam::xMaxLimit);
    t.field("smoothTime", &SmoothOrbitCam::smoothTime);
    t.field("velocityX", &SmoothOrbitCam::velocityX);
    t.field("velocityY", &SmoothOrbitCam::velocityY);
    t.field("enableZooming", &SmoothOrbitCam::enableZooming);
    t.field("zoomSpeed", &SmoothOrbitCam::zoomSpeed);
    t.field("enablePanning", &SmoothOrbitCam::enablePanning);
    t.field("panKey", &SmoothOrbitCam::panKey);
    t.field("panSpeed", &SmoothOrbitCam::panSpeed);
    t.field("LimitPan", &SmoothOrbitCam::LimitPan);
    t.field("PanLimitsLeftRight", &SmoothOrbitCam::PanLimitsLeftRight);
    t.field("PanLimitsUpDown", &SmoothOrbitCam::PanLimitsUpDown);
    t.field("xOffset", &SmoothOrbitCam::xOffset);
    t.field("yOffset", &SmoothOrbitCam::yOffset);
    t.field("zOffset", &SmoothOrbitCam::zOffset);
    t.field("enableAutomaticOrbiting", &SmoothOrbitCam::enableAutomaticOrbiting);
    t.field("orbitingSpeed", &SmoothOrbitCam::orbitingSpeed);
    t.field("NoObjectsBetween", &SmoothOrbitCam::NoObjectsBetween);
    t.field("EnableGroundHovering", &SmoothOrbitCam::EnableGroundHovering);
    t.field("GroundHoverDistance", &SmoothOrbitCam::GroundHoverDistance);
    t.field("UiBlocksInteraction", &SmoothOrbitCam::UiBlocksInteraction);
    t.field("InputSelection", &SmoothOrbitCam::InputSelection);
    t.field("roomMin", &SmoothOrbitCam::roomMin);
    t.field("roomMax", &SmoothOrbitCam::roomMax);
    t.field("clearance", &SmoothOrbitCam::clearance);
    t.method("selectCustomizeFocus", &SmoothOrbitCam::selectCustomizeFocus);
    t.method("selectmenuFocus", &SmoothOrbitCam::selectmenuFocus);
    t.method("AutoPauseEnbaled", &SmoothOrbitCam::AutoPauseEnbaled);
    t.method("CheckInput", &SmoothOrbitCam::CheckInput);
    t.method("CalcPan", &SmoothOrbitCam::CalcPan);
    t.readout("isgarage", [](const SmoothOrbitCam& c) { return c.isgarage; });
    t.readout("useTouch", [](const SmoothOrbitCam& c) { return c.useTouch; });
    t.readout("uiBlocking", [](const SmoothOrbitCam& c) { return c.uiBlocking; });
    t.readout("rotationYAxis", [](const SmoothOrbitCam& c) { return c.rotationYAxis; });
    t.readout("rotationXAxis", [](const SmoothOrbitCam& c) { return c.rotationXAxis; });
    t.readout("distance", [](const SmoothOrbitCam& c) { return c.distance; });
}

// AUTOMATIC means touch here. A value outside the enum would leave useTouch as it was, which is
// why onStart replaces such a value before calling this.
void SmoothOrbitCam::CheckInput() {
    switch (InputSelection) {
    case InputType::AUTOMATIC:
    case InputType::TOUCH:
        useTouch = true;
        break;
    case InputType::MOUSE:
        useTouch = false;
        break;
    }
}

void SmoothOrbitCam::onStart() {
    // The scene opens in the showroom pose: the first steps ease the view there from wherever it
    // was placed.
    isgarage = true;
    const int choice = static_cast<int>(InputSelection);
    if (choice < 0 || choice > 2) {
        logging::warning("SmoothOrbitCam on \"" + object().path() + "\": InputSelection " +
                         std::to_string(choice) + " is not 0, 1 or 2; AUTOMATIC is used");
        InputSelection = InputType::AUTOMATIC;
    }
    // A desktop with a touch screen takes the fingers, as a phone would.
    if (InputSelection == InputType::MOUSE && world().platform().device->hasTouchScreen())
        InputSelection = InputType::TOUCH;
    CheckInput();

    angles = transform().localEulerAngles();
    rotationYAxis = angles.y;
    rotationXAxis = angles.x;
    // Starting level with distance avoids a zoom in the first steps.
    lerpDistance = distance;
    // The pose is written by placementAndDecay, so physics must not turn the body as well.
    if (auto* body = object().get<RigidBody>())
        body->freezeRotationX = body->freezeRotationY = body->freezeRotationZ = true;
    // guardSteps overwrites yMinLimit near the ground and restores it from this copy. With ground
    // hovering on, a later change to yMinLimit alone is therefore lost; storedLimit has to change
    // with it.
    storedLimit = yMinLimit;
    if (Camera* cam = object().getInChildren<Camera>()) {
        targetPanCam = &cam->object();
        garageCamera = cam;
    } else {
        logging::warning("SmoothOrbitCam on \"" + object().path() +
                         "\": no camera on it or its children; field of view and panning are "
                         "skipped");
    }
    // Without a Canvas in the scene at this moment, onPhysicsStep does not measure uiBlocking at
    // all.
    eventSystem = scene().findFirst<Canvas>() != nullptr;
    logCrossedLimits();
}

void SmoothOrbitCam::logCrossedLimits() const {
    auto check = [&](float lo, float hi, const char* what) {
        if (lo > hi)
            logging::warning("SmoothOrbitCam on \"" + object().path() + "\": " + what +
                             " are reversed; the lower one wins");
    };
    check(distanceMin, distanceMax, "distanceMin and distanceMax");
    // A pair of zeros switches the limit off, as in orientationStep, so it is not checked.
    if (yMinLimit != 0.0f || yMaxLimit != 0.0f)
        check(yMinLimit, yMaxLimit, "yMinLimit and yMaxLimit");
    if (xMinLimit != 0.0f || xMaxLimit != 0.0f)
        check(xMinLimit, xMaxLimit, "xMinLimit and xMaxLimit");
    if (LimitPan) {
        check(PanLimitsLeftRight.x, PanLimitsLeftRight.y, "PanLimitsLeftRight");
        check(PanLimitsUpDown.x, PanLimitsUpDown.y, "PanLimitsUpDown");
    }
}

void SmoothOrbitCam::onPhysicsStep() {
    Mobil_Update();
    // Measured after the step, so the next step uses it.
    if (eventSystem) uiBlocking = pointerOnInterface();
}

bool SmoothOrbitCam::pointerOnInterface() const {
    const Input& input = world().platform().input;
    if (input.pointerOverInterface()) return true;
    const glm::vec2 screen = input.screenSize();
    if (input.pointerKnown() && interfaceAt(scene(), input.pointer(), screen)) return true;
    const auto& touches = input.touches();
    // Three fingers are enough to test, as the gestures here use one or two.
    for (std::size_t i = 0; i < std::min<std::size_t>(touches.size(), 3); ++i)
        if (interfaceAt(scene(), touches[i].position, screen)) return true;
    return false;
}

glm::quat SmoothOrbitCam::appliedRotation() const {
    // Never computed (orbiting off): no rotation, rather than a zero quaternion.
    if (rotation == glm::quat(0.0f, 0.0f, 0.0f, 0.0f)) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    return rotation;
}

// Despite the name, velocityPan does not decay: it is a pan amount that stays until changed, and
// placementAndDecay turns it into an offset of the lens.
void SmoothOrbitCam::CalcPan() {
    if (inputBlocked()) return;
    const Input& input = world().platform().input;
    velocityPanX += panSpeed * input.axis("Mouse X") * 0.2f;
    velocityPanY += panSpeed * input.axis("Mouse Y") * 0.2f;
}

void SmoothOrbitCam::CalcPanMobile(float veloDeltaX, float veloDeltaY) {
    if (inputBlocked()) return;
    velocityPanX += veloDeltaX;
    velocityPanY += veloDeltaY;
}

// The order matters. focusStep comes before the target check, so field of view and offset ease
// even with no target. Input is turned into angles before the pose is set, and guardSteps still
// sees the camera where the previous step left it, so its changes to distance act in this step and
// its pitch limit in the next. keepInRoom comes last because the new pose would undo its
// correction.
void SmoothOrbitCam::Mobil_Update() {
    const float dt = world().time().fixedDeltaTime;
    focusStep(dt);
    if (!target.get()) return;
    if (useTouch)
        touchStep(dt);
    else
        mouseStep();
    orientationStep();
    panStep(dt);
    guardSteps(dt);
    placementAndDecay(dt);
    keepInRoom();
}

void SmoothOrbitCam::focusStep(float dt) {
    // At a step of 0.02 s this is 0.04, so 4% of each remaining gap closes per step.
    const float k = 2.0f * dt;
    Camera* cam = garageCamera.get();
    if (isgarage) {
        xOffset = approach(xOffset, -1.7f, k);
        if (cam) cam->fieldOfView = approach(cam->fieldOfView, 45.0f, k);
        distance = approach(distance, 6.45f, k);
        // Plain numbers are blended here, not the short way round: from a yaw of 10 the camera
        // turns up through 100 to reach 209.
        rotationYAxis = approach(rotationYAxis, 209.453f, k);
        rotationXAxis = approach(rotationXAxis, 1.073f, k);
    } else {
        // Leaving the showroom eases back only the offset and the field of view; distance and
        // angles stay where they are for the player to move.
        xOffset = approach(xOffset, 0.0f, k);
        if (cam) cam->fieldOfView = approach(cam->fieldOfView, 60.0f, k);
    }
}

void SmoothOrbitCam::mouseStep() {
    const Input& input = world().platform().input;
    // With no orbitKey set, the mouse does not orbit. Holding the key over a blocking interface
    // still sets doOrbit but adds no turn.
    if (!orbitKey.empty() && input.key(orbitKey)) {
        doOrbit = true;
        if (!inputBlocked()) {
            if (!limitToXAxis) velocityX += xSpeed * input.axis("Mouse X") * 0.2f;
            if (!limitToYAxis) velocityY += ySpeed * input.axis("Mouse Y") * 0.2f;
        }
    } else {
        doOrbit = false;
    }
    // The wheel zooms even over the interface.
    if (enableZooming)
        distance = clampLowWins(distance + input.axis("Mouse ScrollWheel") * zoomSpeed * -5.0f,
                                distanceMin, distanceMax);
}

void SmoothOrbitCam::touchStep(float dt) {
    const auto& touches = world().platform().input.touches();
    if (touches.size() == 1 && !inputBlocked()) {
        const Touch& t = touches[0];
        // The added 0.001 keeps the division finite for a duration of 0. With a step of 0.02 and a
        // duration of 0.019 the factor is 1.
        const float r = dt / (t.duration + 0.001f);
        if (!limitToXAxis) velocityX += xSpeed * t.delta.x * r * 0.01f;
        if (!limitToYAxis) velocityY += ySpeed * t.delta.y * r * 0.01f;
    }
    if (touches.size() == 2 && enableZooming) {
        const Touch& a = touches[0];
        const Touch& b = touches[1];
        const float before = glm::distance(a.position - a.delta, b.position - b.delta);
        const float now = glm::distance(a.position, b.position);
        // Positive when the fingers close in, which moves the camera away. The size of d hardly
        // matters, since the goal is so far off; the pace comes from the approach below, where
        // zoomSpeed 1, smoothTime 5 and a 0.02 s step close 1% of the gap. Still fingers give 0
        // and no zoom.
        const float d = before - now;
        if (!inputBlocked()) {
            // Any movement sends the goal to an end of the range.
            const float goal =
                clampLowWins(distance + d * 100000.0f * zoomSpeed, distanceMin, distanceMax);
            if (!std::isnan(goal))
                distance = approach(distance, goal, zoomSpeed * dt * smoothTime * 0.1f);
        }
    }
}

void SmoothOrbitCam::orientationStep() {
    // The velocities are added without dt, so they count degrees per physics step, and a different
    // step length changes the turning speed.
    rotationYAxis += velocityX;
    if (rotationYAxis >= 360.0f)
        rotationYAxis = 0.0f;
    else if (rotationYAxis < 0.0f)
        rotationYAxis = 360.0f;
    rotationXAxis -= velocityY;
    if (yMinLimit != 0.0f || yMaxLimit != 0.0f)
        rotationXAxis = clampLowWins(rotationXAxis, yMinLimit, yMaxLimit);
    if (xMinLimit != 0.0f || xMaxLimit != 0.0f)
        rotationYAxis = clampLowWins(rotationYAxis, xMinLimit, xMaxLimit);
    // With orbiting off the angles go on changing but rotation keeps its last value, so the camera
    // holds its direction.
    if (useable && EnableOrbiting)
        rotation = eulerDegrees(glm::vec3(rotationXAxis, rotationYAxis, 0.0f));
}

void SmoothOrbitCam::panStep(float dt) {
    const Input& input = world().platform().input;
    if (!useTouch) {
        if (useable && !panKey.empty() && input.key(panKey) && enablePanning) CalcPan();
        return;
    }
    if (!enablePanning || !useable) return;
    const auto& touches = input.touches();
    // With the primary mouse button as panKey one finger pans, otherwise two do. In the one-finger
    // case the same finger also feeds the orbit in touchStep, unless the axis limits stop it.
    const bool primary = panKey == primaryMouseButton;
    if (touches.empty()) return;
    // Touch 0's time serves both fingers.
    const float r = dt / (touches[0].duration + 0.001f);
    if (touches.size() == 2 && !primary) {
        // The mean of both fingers: moves of +10 and -10 cancel, so an even pinch zooms without
        // panning.
        glm::vec2 step = 0.5f * (panSpeed * touches[0].delta * r * 0.05f +
                                 panSpeed * touches[1].delta * r * 0.05f);
        CalcPanMobile(step.x, step.y);
    } else if (touches.size() == 1 && primary) {
        glm::vec2 step = panSpeed * touches[0].delta * r * 0.05f;
        CalcPanMobile(step.x, step.y);
    }
}

void SmoothOrbitCam::guardSteps(float dt) {
    auto* physics = scene().findSystem<PhysicsWorld>();
    // Both guards need ray queries, so without a physics world distance and yMinLimit stay as they
    // are.
    if (!physics) return;
    const glm::vec3 cameraAt = transform().position();
    RaycastHit hit;
    if (NoObjectsBetween && physics->linecast(target->transform().position(), cameraAt, hit))
        distance = approach(distance, std::max(distance - hit.distance, distanceMin),
                            dt * smoothTime * 0.5f);
    if (EnableGroundHovering &&
        physics->raycast(cameraAt, glm::vec3(0.0f, -1.0f, 0.0f), 1.0e6f, hit)) {
        // The camera may not tip further down while it is this close to the ground.
        if (hit.distance > GroundHoverDistance)
            yMinLimit = storedLimit;
        else if (hit.distance < GroundHoverDistance)
            yMinLimit = rotationXAxis;
    }
}

void SmoothOrbitCam::placementAndDecay(float dt) {
    lerpDistance = approach(lerpDistance, distance, smoothTime * dt);
    const glm::quat q = appliedRotation();
    // The offsets are added after the rotation, along the world's axes, so they do not turn with
    // the camera.
    const glm::vec3 at = target->transform().position() + q * glm::vec3(0.0f, 0.0f, -lerpDistance) +
                         glm::vec3(xOffset, yOffset, zOffset);
    transform().setPose(at, q);

    // Both pulls act in each step, so an undisturbed automatic orbit settles below orbitingSpeed:
    // with dt * smoothTime at 0.1 it ends near 0.47 of it.
    if (enableAutomaticOrbiting) velocityX = approach(velocityX, orbitingSpeed, dt * smoothTime);
    velocityX = approach(velocityX, 0.0f, dt * smoothTime);
    // Scaled by distance, so a pan shifts the picture about equally at any zoom. A velocityPanX of
    // 2 at distance 5 puts the lens at -1: it moves against the drag, and the scene follows the
    // pointer.
    tempPanPosition =
        glm::vec3(velocityPanX * distance / -10.0f, velocityPanY * distance / -10.0f, 0.0f);
    velocityY = approach(velocityY, 0.0f, dt * smoothTime);

    Object* pan = targetPanCam.get();
    if (!pan || !useable || !enablePanning) return;
    const float t = dt * smoothTime * 1.5f;
    glm::vec3 local = pan->transform().localPosition();
    local =
        glm::vec3(approach(local.x, tempPanPosition.x, t), approach(local.y, tempPanPosition.y, t),
                  approach(local.z, tempPanPosition.z, t));
    // Only the lens position is limited; velocityPanX and velocityPanY keep their values.
    if (LimitPan) {
        local.x = clampLowWins(local.x, PanLimitsLeftRight.x, PanLimitsLeftRight.y);
        local.y = clampLowWins(local.y, PanLimitsUpDown.x, PanLimitsUpDown.y);
    }
    pan->transform().setLocalPosition(local);
}

// Works on the position of the panned lens, or of this object when there is none. It runs when
// either room corner is nonzero or clearance is above 0; a negative clearance counts as 0.
void SmoothOrbitCam::keepInRoom() {
    const bool room = roomMin != glm::vec3(0.0f) || roomMax != glm::vec3(0.0f);
    if (!room && clearance <= 0.0f) return;
    Object* lens = targetPanCam.get();
    const glm::vec3 was = lens ? lens->transform().position() : transform().position();
    glm::vec3 at = was;
    const glm::vec3 c(std::max(clearance, 0.0f));
    auto clampToRoom = [&] {
        // With walls at -5 and 5 and a clearance of 0.3 the lens stays within -4.7 and 4.7. In a
        // room too narrow for both margins the roomMin side wins.
        if (room) at = glm::max(roomMin + c, glm::min(at, roomMax - c));
    };
    clampToRoom();
    if (auto* physics = scene().findSystem<PhysicsWorld>()) {
        const auto colliders = scene().findAll<Collider>();
        // A few passes: leaving one box may step into a neighbour.
        for (int pass = 0; pass < 3; ++pass) {
            bool moved = false;
            for (Collider* col : colliders) {
                if (col->isTrigger || !col->enabled()) continue;
                // Growing the box by the clearance lets the lens be tested as a single point. It
                // is the collider's bounds that count, not its exact shape.
                Bounds b = physics->boundsOf(*col);
                b.min -= c;
                b.max += c;
                if (!b.contains(at)) continue;
                // Out through the nearest face that leaves the lens in the room.
                float best = std::numeric_limits<float>::max();
                glm::vec3 out = at;
                for (int i = 0; i < 6; ++i) {
                    const int axis = i % 3;
                    glm::vec3 candidate = at;
                    // The first three rounds try the upper faces on x, y and z, the last three the
                    // lower ones. The extra 0.001 puts the lens just outside, so the next pass
                    // does not find it in the same box.
                    candidate[axis] = i < 3 ? b.max[axis] + 0.001f : b.min[axis] - 0.001f;
                    const float cost = std::abs(candidate[axis] - at[axis]);
                    const bool inRoom =
                        !room || (glm::all(glm::greaterThanEqual(candidate, roomMin + c)) &&
                                  glm::all(glm::lessThanEqual(candidate, roomMax - c)));
                    if (inRoom && cost < best) best = cost, out = candidate;
                }
                // If no face leads to a spot in the room, out is still the old position and the
                // lens stays put.
                at = out;
                moved = true;
            }
            if (!moved) break;
        }
    }
    clampToRoom();
    // The whole rig moves by the lens's correction, which keeps the pan offset. The next step
    // computes the pose anew from the target, so corrections do not add up.
    if (at != was) transform().setPosition(transform().position() + (at - was));
}

} // namespace kerbside
