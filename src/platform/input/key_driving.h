#pragma once
// The driving input that held keys give, through the player's bindings: throttle, brake,
// steer and handbrake each fully on or off. W A S D drive as well, unless the player gave one
// of them to another driving action. The window's keyboard and a script's keys both go
// through here, so a scenario presses what a player presses.

#include "platform/input/input.h"

#include <functional>
#include <string>

namespace kerbside {

class Bindings;

DrivingInput drivingFromKeys(const Bindings& bindings,
                             const std::function<bool(const std::string&)>& held);
// Whether `key` drives the car under `bindings` (its own driving action or one of W A S D).
bool isDrivingKey(const Bindings& bindings, const std::string& key);

} // namespace kerbside
