#pragma once
// A car of the vehicle package: its three switches, its performance limits, its per-axle
// wheel stance and the readouts the dashboard and the game read. The driving itself (engine,
// gears, brakes, steering on a raycast vehicle) runs in the car's physics.

#include "platform/data/registry.h"

#include <glm/glm.hpp>
#include <string>

namespace kerbside {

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

enum class Indicator { Off, Left, Right, All };

class Vehicle : public Component {
public:
    // --- the three switches ---------------------------------------------------------------
    bool playerVehicle = false; // registered as the scene's player vehicle
    bool canControl = false;    // reads the player's driving input
    bool engineRunning = false;

    // --- performance (authored per template; upgrades change them) --------------------------
    float maxEngineTorque = 350.0f; // N·m at the wheels' gearbox input
    float maxSpeed = 200.0f;        // km/h
    float maxBrakeTorque = 3000.0f; // N·m per wheel
    float mass = 1300.0f;           // kg

    // --- wheel stance, front and rear ------------------------------------------------------
    AxleStance front;
    AxleStance rear;
    // Whether the garage is customising this car: the car is held still and the wheels are
    // redrawn at once when a stance value changes.
    bool customizationMode = false;

    // --- readouts, updated by the car's physics -------------------------------------------
    float speedKmh() const { return speedKmh_; }
    float engineRpm() const { return rpm_; }
    int gear() const { return gear_; } // -1 reverse, 0 neutral, 1.. forward
    float fuelTank = 60.0f;            // litres held
    float fuelCapacity = 60.0f;        // litres
    float fuelConsumption = 0.08f;     // litres per second at full throttle
    float engineHeat = 0.0f;           // 0 cold .. 1 overheated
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

    // Writes the performance and stance values to the log in one line, for scripts and
    // for a look at a car from the command line.
    void LogValues();

    static void describe(TypeBuilder<Vehicle>& t);

private:
    float speedKmh_ = 0.0f;
    float rpm_ = 0.0f;
    int gear_ = 0;
};

} // namespace kerbside
