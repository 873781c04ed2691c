#pragma once
// A car of the vehicle package: its three switches, its performance limits, its per-axle
// wheel stance and the readouts the dashboard and the game read. The driving itself (engine,
// gears, brakes, steering on a raycast vehicle) runs in the car's physics (CarPhysics), which
// the Vehicle builds from the RigidBody on its object and the Wheels below it.
//
// A car template: the root carries Vehicle, RigidBody and a BoxCollider for the body; each
// wheel object below it carries a Wheel (axle, side, radius) placed where its suspension meets
// the body (at rest the wheel hangs a little under that place, by the travel the springs do
// not take up); children tagged "Front" and "Back" carry trigger BoxColliders at the nose and
// the tail. The car's root origin is its centre of mass.

#include "platform/data/type_builder_fwd.h"
#include "platform/input/input.h"
#include "platform/scene/component.h"
#include "platform/vehicle/lamp_states.h"

#include <glm/glm.hpp>
#include <memory>
#include <string>

namespace kerbside {

class CarDriver;
class CarPhysics;
class Wheel;

// The stance values of one axle.
struct AxleStance {
    float camber = 0.0f;             // degrees; negative tilts the wheel tops inwards
    float offset = 0.0f;             // metres the wheels sit outwards from their authored place
    float suspensionDistance = 0.2f; // metres of suspension travel (ride height)
    float spring = 35000.0f;         // spring force, N/m
    float damper = 3500.0f;          // damper force, N·s/m

    static void describe(TypeBuilder<AxleStance>& t);
    bool operator==(const AxleStance&) const = default;
};

class Vehicle : public Component {
public:
    Vehicle();
    ~Vehicle() override;

    // --- the three switches ---------------------------------------------------------------
    bool playerVehicle = false; // registered as the scene's player vehicle
    bool canControl = false;    // reads the player's driving input
    bool engineRunning = false;

    // --- performance (authored per template; upgrades change them) --------------------------
    float maxEngineTorque = 350.0f; // N·m at the wheels' gearbox input
    float maxSpeed = 200.0f;        // km/h
    float maxBrakeTorque = 3000.0f; // N·m per wheel
    float mass = 1300.0f;           // kg; the car's RigidBody takes it

    // --- wheel stance, front and rear ------------------------------------------------------
    AxleStance front;
    AxleStance rear;
    // Whether the garage is customising this car: the car is held still and the wheels are
    // redrawn at once when a stance value changes.
    bool customizationMode = false;

    // --- readouts, updated by the car's physics -------------------------------------------
    float speedKmh() const { return speedKmh_; }
    // The same speed with the sign of the car's motion along its heading (negative
    // reversing).
    float signedSpeedKmh() const { return signedSpeedKmh_; }
    float engineRpm() const { return rpm_; }
    int gear() const { return gear_; } // -1 reverse, 0 neutral, 1.. forward
    float fuelTank = 60.0f;            // litres held
    float fuelCapacity = 60.0f;        // litres
    float fuelConsumption = 0.1f;      // litres per second at full throttle near peak revs
    float engineHeat = 20.0f;          // °C; the dashboard warns from 100
    // Whether the stability control steps in when the car slides (the lamp lights either way).
    bool espEnabled = true;
    bool absActive = false;
    bool espActive = false;
    bool headlightsOn = false;
    Indicator indicator = Indicator::Off;

    // Called by the car's physics each step with what it measured.
    void reportMotion(float speedKmh, float rpm, int gear) {
        speedKmh_ = speedKmh;
        rpm_ = rpm;
        gear_ = gear;
    }

    void reportSignedSpeed(float kmh) { signedSpeedKmh_ = kmh; }

    // Writes the performance and stance values to the log in one line, for scripts and
    // for a look at a car from the command line.
    void LogValues();

    // Driving input used when canControl is on but the car is not the scene's active player
    // vehicle (scripts, other drivers). The player's car reads the platform's input. With
    // canControl off, the car takes its input from an enabled CarDriver component on its
    // object (a computer driver), else it gets none.
    DrivingInput controlInput;
    // The input the car drove with on its last step.
    const DrivingInput& currentInput() const { return input_; }
    float maxEngineRpm() const;
    int direction() const { return gear_ < 0 ? -1 : 1; } // 1 forward, -1 reverse
    bool changingGear() const;
    bool revLimiting() const;
    bool handbrakeOn() const { return input_.handbrake > 0.5f; }
    // Braking with the pedal that holds the car back (the brake going forward, the
    // throttle in reverse), and in reverse gear: the brake and reverse lamps.
    bool braking() const;
    bool reversing() const { return gear_ < 0; }
    // The lit half of the indicators' blink: on for the first 0.35 s after switching on,
    // then off and on every 0.35 s.
    bool indicatorBlinkOn() const;
    static constexpr float blinkSeconds = 0.35f;
    // Every lamp's state now; the lamps on the car and the dashboard read this.
    LampStates lampStates() const;

    // The front wheels' steering angle, radians (+ to the right).
    float steerAngle() const;
    // Full lock at a speed, radians; it narrows as the car goes faster.
    static float steerLockAt(float kmh);
    // Whether the engine turns: switched on and fuel in the tank. An empty tank stalls it
    // (no torque, no revs, no engine note) until it is filled.
    bool engineTurning() const { return engineRunning && fuelTank > 0.0f; }

    // --- operations the upgrade and stance code calls ------------------------------------
    void setMaxEngineTorque(float v) { maxEngineTorque = v; }
    void setMaxSpeed(float v) { maxSpeed = v; }
    void setMaxBrakeTorque(float v) { maxBrakeTorque = v; }
    // Each sets one value for both wheels of an axle; it takes effect on the next step.
    void setFrontCamber(float v);
    void setRearCamber(float v);
    void setFrontOffset(float v);
    void setRearOffset(float v);
    void setFrontSuspensionDistance(float v);
    void setRearSuspensionDistance(float v);
    void setFrontSpring(float v);
    void setRearSpring(float v);
    void setFrontDamper(float v);
    void setRearDamper(float v);
    void setCustomizationMode(bool on) { customizationMode = on; }
    // The lamp switches (L, Q, E, H and the on-screen buttons). An indicator pressed again,
    // or the hazards pressed while on, switches off; another one takes over.
    void ToggleHeadlights() { headlightsOn = !headlightsOn; }
    void ToggleIndicator(int which);
    // Read from the front-left and rear-left wheels (the axle's values when there is none).
    float frontCamber() const;
    float rearCamber() const;
    float frontOffset() const;
    float rearOffset() const;
    float frontSuspensionDistance() const;
    float rearSuspensionDistance() const;
    float frontSpring() const;
    float rearSpring() const;
    float frontDamper() const;
    float rearDamper() const;
    // The car's wheel at a corner, or null.
    Wheel* wheelAt(bool frontAxle, bool leftSide) const;
    // Puts the axle values on the wheels at once (the setters call it).
    void applyStanceToWheels();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onPhysicsStep() override;
    void onFrame() override;

    static void describe(TypeBuilder<Vehicle>& t);

private:
    CarDriver* enabledDriver() const;

    float speedKmh_ = 0.0f;
    float signedSpeedKmh_ = 0.0f;
    float rpm_ = 0.0f;
    int gear_ = 0;
    float blinkTime_ = 0.0f; // seconds the indicators have been on
    DrivingInput input_;
    std::unique_ptr<CarPhysics> physics_;
};

} // namespace kerbside
