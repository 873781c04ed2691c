#pragma once
// The walking driver: a first-person controller on an upright capsule. It walks and runs
// where the ground is no steeper than `slopeLimit`, climbs steps up to `stepOffset`, falls
// with the scene's gravity, jumps, and is stopped by walls and cars (it never pushes them).
// Its object's origin is at the feet; the capsule (a CapsuleCollider on the object, under
// a kinematic RigidBody, so triggers hear it) stands on it. The view turns the object about
// the vertical and tilts `head` (the camera's object) up and down.
//
// It reads the player's walking input (keys, pad, scripts), adds what the touch controls
// below it ask for, and holds the mouse while the game runs.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>

namespace kerbside {

class CapsuleCollider;
class RigidBody;
class TouchWalkingControls;

class CharacterController : public Component {
public:
    float walkSpeed = 3.0f;   // m/s
    float runSpeed = 6.0f;    // m/s with Run held
    float jumpSpeed = 4.5f;   // m/s upwards at take-off
    float stepOffset = 0.35f; // highest step climbed without a jump, metres
    float slopeLimit = 45.0f; // steepest ground stood on, degrees
    float lookSpeed = 2.0f;   // degrees per unit of the pointer axes ("Mouse X", "Mouse Y")
    float pitchLimit = 80.0f; // degrees up or down the view tilts at most
    Ref<Object> head;         // tilted by the view's pitch (the camera)

    bool grounded() const { return grounded_; }
    glm::vec3 velocity() const { return velocity_; }
    float pitch() const { return pitch_; }
    // What it moves by this step, after input: x right, y forward, each -1..1.
    glm::vec2 moveInput() const { return move_; }

    void onCreate() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onDisable() override;

    static void describe(TypeBuilder<CharacterController>& t);

private:
    bool sweep(glm::vec3 feet, glm::vec3 delta, float& distance, glm::vec3& normal,
               glm::vec3* point = nullptr);
    // Whether a steep touch under the capsule is the edge of something it can stand on.
    // `startY` is where the feet stood before this step.
    bool onLedge(glm::vec3 feet, float startY, glm::vec3 contact, float walkable);
    // Moves the feet along `delta`, sliding along what it meets; walls take the sideways
    // part only, so nothing steep is climbed.
    glm::vec3 slide(glm::vec3 feet, glm::vec3 delta);
    void capture(bool on);

    Ref<CapsuleCollider> capsule_;
    Ref<RigidBody> body_;
    Ref<TouchWalkingControls> touch_;
    glm::vec3 velocity_{0.0f};
    glm::vec2 move_{0.0f};
    bool run_ = false;
    bool jumpQueued_ = false;
    bool grounded_ = false;
    bool captured_ = false;
    float pitch_ = 0.0f;
    float groundY_ = -1e9f; // feet height where it last stood
};

} // namespace kerbside
