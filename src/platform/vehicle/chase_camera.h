#pragma once
// Moves the scene's camera (the object it sits on) behind and above the car the player drives,
// eased so bumps and turns do not shake the view: the place follows with `smoothing`, the
// heading with its own softer lag. A sphere cast from the car keeps the camera out of walls
// and the ground. Reversing for a moment swings it round to look the way the car goes, unless
// swingWhenReversing is off (the parking levels), where it stays behind the tail. It
// stays on the player's car while the car is there, driven or not (a won or lost level shows
// its panels over the car). It is the camera object's own pose, so the window draws what a
// headless run dumps. While nothing is followed the camera goes back to the pose it was
// authored with and is left there for others to move.
//
// Three views, cycled by CycleView (C, gamepad back): chase far, chase near and bonnet; where
// the parking view is offered it comes first in the round: high and steep behind the car, so
// the car's four corners and the ground round it are in sight.

#include "platform/data/type_builder_fwd.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace kerbside {

enum class CameraView { ChaseFar = 0, ChaseNear = 1, Bonnet = 2, Parking = 3 };

class ChaseCamera : public Component {
public:
    Ref<Object> target;            // what it follows; unset: the player's car while it is there
    float distance = 6.5f;         // metres behind the target, along its heading on the ground
    float height = 2.6f;           // metres above the target
    float lookHeight = 1.0f;       // the camera looks at this point above the target
    float smoothing = 1.0f / 6.0f; // seconds to close most of a gap (1/e left); 0 is rigid
    float headingLag = 0.35f;      // seconds the heading takes to follow a turn (1/e left)
    float reverseDelay = 1.0f;     // seconds of reversing before the view swings round
    float clearance = 0.3f;        // radius of the sphere kept clear of colliders, metres
    int view = 0;                  // CameraView
    bool swingWhenReversing = true;
    // Degrees the eased heading may trail the car's by at most (0: no limit), so a car
    // turning hard never takes the picture far off its own heading.
    float maxHeadingGap = 0.0f;
    // The parking view: metres behind and above the car, and how far behind the car the
    // point it looks at lies (so the car sits above the middle of the screen, clear of the
    // controls along the bottom), and its heading's own lag.
    float parkingDistance = 12.0f;
    float parkingHeight = 6.0f;
    float parkingLookBack = 0.0f;
    float parkingHeadingLag = 0.2f;
    bool offerParkingView = false; // whether the round of views includes it

    // What is followed this frame, or null.
    Object* followed() const;
    // The next view: (parking,) chase far, chase near, bonnet, and round again.
    void CycleView();
    // The next frame starts right behind the car, not eased from where the camera was (a car
    // put back somewhere else).
    void snapBehind() {
        following_ = false;
        reversing_ = 0.0f;
    }
    CameraView currentView() const;
    // The parking levels' camera: offers the parking view and starts in it, and stays behind
    // the car while it reverses.
    void UseParkingView();

    void onStart() override;
    void onLateFrame() override;
    void onDisable() override;

    static void describe(TypeBuilder<ChaseCamera>& t);

private:
    void placeOnBonnet(const Object& car);

    glm::vec3 restPosition_{0.0f};
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 place_{0.0f};  // the eased place while following, before the wall check
    float yaw_ = 0.0f;       // the eased heading, radians about +Y from +Z
    float reversing_ = 0.0f; // seconds the followed car has been reversing
    bool following_ = false;
};

} // namespace kerbside
