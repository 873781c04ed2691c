#pragma once
// A free camera that circles a target: a drag (the mouse's left button or one finger) turns it
// round, the wheel or a pinch brings it nearer or further, within distance and pitch limits.
// It runs on real time, so it moves while the game is frozen (photo mode, a paused replay).
//
// takeOver(camera) starts it from where that camera looks and shows its own lens, a camera on
// this object tagged "MainCamera" and drawn above the given one, with the same projection.
// The given camera is never moved: handBack() switches the lens off and the picture is the
// given camera's again, exactly as it was. A sphere keeps the lens out of solid colliders and
// the ground (the target's own body excepted).

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>

#include <set>

namespace kerbside {

class Camera;
class Object;

class FreeOrbitCamera : public Component {
public:
    Ref<Object> target;
    float minDistance = 1.5f; // metres from the point it looks at
    float maxDistance = 25.0f;
    float minPitch = -5.0f; // degrees above the horizon the lens may sit at least
    float maxPitch = 85.0f;
    float lookHeight = 0.8f;     // it looks at this point above the target's origin
    float dragSpeed = 0.3f;      // degrees per pixel dragged
    float zoomStep = 0.12f;      // share of the distance one wheel notch takes off
    float smoothing = 0.08f;     // real seconds to close most of a gap (1/e left); 0 is rigid
    float clearance = 0.25f;     // radius of the sphere kept clear of colliders, metres
    bool interfaceBlocks = true; // a drag that starts on the interface is the interface's

    // Starts circling from `camera`'s view and shows this lens in its place.
    void takeOver(Camera& camera);
    // Switches the lens off; the given camera shows again.
    void handBack();
    bool active() const { return active_; }
    // The camera taken over, while active.
    Camera* takenOver() const;

    // What a drag or the wheel would do, for scripts and tests: degrees to turn (x round the
    // target, y upwards) and wheel notches (positive brings it nearer).
    void orbit(glm::vec2 degrees);
    void zoom(float notches);

    // Where the lens is after easing (degrees, metres), and where input sent it.
    float yaw() const { return yaw_; }
    float pitch() const { return pitch_; }
    float distance() const { return distance_; }
    float goalYaw() const { return goalYaw_; }
    float goalPitch() const { return goalPitch_; }
    float goalDistance() const { return goalDistance_; }
    // The point it circles and looks at.
    glm::vec3 lookPoint() const;

    void onLateFrame() override;
    void onDisable() override;

    static void describe(TypeBuilder<FreeOrbitCamera>& t);

private:
    void readInput();
    void clampGoal();
    void place(float dt);
    Camera& lens();

    Ref<Camera> given_;
    Ref<Camera> lens_;
    bool active_ = false;
    // The goal (set by input at once) and the shown pose (eased towards it).
    float goalYaw_ = 0.0f, goalPitch_ = 0.0f, goalDistance_ = 6.0f;
    float yaw_ = 0.0f, pitch_ = 0.0f, distance_ = 6.0f;
    std::set<int> ignored_; // touches that began on the interface
};

} // namespace kerbside
