#pragma once
// The driving of one car on Bullet's raycast vehicle: engine with a torque curve and an
// automatic gearbox, brakes with ABS, steering that narrows with speed, handbrake, reverse,
// fuel and engine heat, and the wheel objects' poses. Owned and driven by its Vehicle.

#include "platform/input/input.h"
#include "platform/scene/ref.h"
#include "platform/vehicle/vehicle.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <vector>

class btRaycastVehicle;
class btRigidBody;
struct btVehicleRaycaster;

namespace kerbside {

class PhysicsWorld;
class RigidBody;
class Wheel;

class CarPhysics {
public:
    explicit CarPhysics(Vehicle& vehicle);
    ~CarPhysics();
    CarPhysics(const CarPhysics&) = delete;
    CarPhysics& operator=(const CarPhysics&) = delete;

    // Builds the raycast vehicle when the body and wheels are there; false (logged once)
    // when the car cannot drive. A body or wheel destroyed since builds it anew from what is
    // left.
    bool attach();
    void detach();
    bool attached() const { return vehicle_ != nullptr; }

    // One physics step of dt seconds with this input.
    void step(float dt, const DrivingInput& input);
    // Places the wheel objects where the physics has them.
    void placeWheels();

    float maxRpm() const;
    bool changingGear() const { return shiftTimer_ > 0.0f; }
    bool revLimiting() const { return revLimiting_; }
    const std::vector<Ref<Wheel>>& wheels() const { return wheels_; }
    // The front wheels' angle now, radians (+ to the right).
    float steerAngle() const { return steer_; }

    // Full lock at a speed, radians: wide at walking pace, narrow at speed.
    static float steerLock(float kmh);
    // One step of the key and button steering: the share of the lock (-1..1) moved towards
    // `target`, out at a rate that slows with speed and back to the centre faster.
    static float keySteerStep(float current, float target, float kmh, float dt);

private:
    void applyStance();
    void updateGearbox(float forwardSpeed, float drive, float dt);
    float torqueAt(float rpm) const;
    bool partGone() const;

    // The phases of one step, in their order.
    struct StepState;
    void measureMotion(StepState& s);
    void pedals(const DrivingInput& raw, StepState& s, float dt);
    void engineAndGearbox(StepState& s, float dt);
    void brakes(StepState& s, float dt);
    void steering(const StepState& s, float dt);
    void stability(StepState& s, float dt);
    void airDrag(const StepState& s);
    void fuelAndHeat(const StepState& s, float dt);
    void reportToCar(const StepState& s);
    void spinWheels(const StepState& s, float dt);

    Vehicle& car_;
    PhysicsWorld* world_ = nullptr;
    Ref<RigidBody> body_;
    btRigidBody* chassis_ = nullptr;
    std::uint64_t bodyId_ = 0;
    std::unique_ptr<btVehicleRaycaster> raycaster_;
    std::unique_ptr<btRaycastVehicle> vehicle_;
    std::vector<Ref<Wheel>> wheels_;
    std::vector<glm::vec3> mounts_; // each wheel's authored place in the car's frame
    AxleStance appliedFront_, appliedRear_;
    float appliedMass_ = 0.0f;
    bool stanceKnown_ = false;
    bool warned_ = false;
    bool actionOn_ = false;

    int gear_ = 1;
    float rpm_ = 0.0f;
    float steer_ = 0.0f;      // radians
    float steerShare_ = 0.0f; // of the lock, -1..1
    float shiftTimer_ = 0.0f;
    float directionHeld_ = 0.0f; // seconds the pedal against the gear has been held standing
    float holdShare_ = 0.0f;     // of the low-speed hold, 0..1
    bool revLimiting_ = false;
};

} // namespace kerbside
