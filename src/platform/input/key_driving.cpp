/*
 * Asks the caller's `held` test about each action's bound key and its fixed letter, and folds the
 * answers into a new DrivingInput; nothing is kept between calls.
 */
#include "platform/input/key_driving.h"

#include "platform/input/bindings.h"

namespace kerbside {

namespace {

constexpr const char* wasd[] = {"w", "a", "s", "d"};

} // namespace

DrivingInput drivingFromKeys(const Bindings& bind,
                             const std::function<bool(const std::string&)>& held) {
    // An empty name counts as not held, and `held` is not asked about it.
    auto keyHeld = [&](const std::string& name) { return !name.empty() && held(name); };
    // With "w" bound to Brake, its owner is not Throttle, so "w" brakes and no longer adds
    // throttle.
    auto alternate = [&](const char* k, Action a) {
        const ActionInfo* owner = bind.actionForKey(k, ActionGroup::Driving);
        return (!owner || owner->action == a) && keyHeld(k);
    };
    auto keyOf = [&](Action a, const char* letter) {
        return keyHeld(bind.key(a)) || (letter && alternate(letter, a)) ? 1.0f : 0.0f;
    };
    DrivingInput d;
    d.throttle = keyOf(Action::Throttle, "w");
    d.brake = keyOf(Action::Brake, "s");
    // Left and right held together cancel out: 1 - 1 = 0.
    d.steer = keyOf(Action::SteerRight, "d") - keyOf(Action::SteerLeft, "a");
    d.handbrake = keyOf(Action::Handbrake, nullptr);
    d.steerDigital = true; // keys: the car eases the wheel out and back
    return d;
}

bool isDrivingKey(const Bindings& bind, const std::string& key) {
    if (bind.actionForKey(key, ActionGroup::Driving)) return true;
    for (const char* k : wasd)
        if (key == k) return true;
    return false;
}

} // namespace kerbside
