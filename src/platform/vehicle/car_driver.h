#pragma once
// Whoever drives a car that the player does not. A component on the car's object that is
// also a CarDriver gives the car its input each physics step while the car's canControl is
// off, so the player's input never reaches it. The car asks for the input inside its own
// step, so the order of components on the object does not matter.

#include "platform/input/input.h"

namespace kerbside {

class Vehicle;

class CarDriver {
public:
    virtual ~CarDriver() = default;
    // The input for the coming step of `car`, dt seconds long.
    virtual DrivingInput driveInput(const Vehicle& car, float dt) = 0;
};

} // namespace kerbside
