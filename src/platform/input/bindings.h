#pragma once
// The player's controls: every action with its keyboard key and its gamepad button or axis,
// the gamepad's dead zone and the steering sensitivity. Kept in the save store under keys of
// their own ("Bind_<action>_key", "Bind_<action>_pad", "Input_DeadZone",
// "Input_SteerSensitivity"), so a remap is written with the frame's transaction.
//
// Keys are named as the backend names them in lower case ("w", "space", "left shift").
// Gamepad inputs use the standard controller names: buttons "a", "y", "back", "dpup", ...;
// triggers "lefttrigger", "righttrigger"; a stick half is its axis with a sign ("-leftx").

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace kerbside {

class Store;

enum class Action {
    Throttle,
    Brake,
    SteerLeft,
    SteerRight,
    Handbrake,
    Lights,
    IndicatorLeft,
    IndicatorRight,
    Hazards,
    CameraView,
    EnterExit,
    WalkForward,
    WalkBack,
    WalkLeft,
    WalkRight,
    Run,
    Jump,
    LookLeft,
    LookRight,
    LookUp,
    LookDown,
    Pause,
    LaneLeft,
    LaneRight,
    Recover,
    Photo,
};
inline constexpr std::size_t kActionCount = 26;

// Actions of one group are in use at the same time, so no two of them may share an input;
// actions of different groups may (W drives the car and walks the driver).
enum class ActionGroup { Driving, Walking, MiniGame, Everywhere };

struct ActionInfo {
    Action action;
    std::string_view id;    // in the store keys
    std::string_view label; // shown on the controls panel
    ActionGroup group;
    std::string_view key; // default key ("" none)
    std::string_view pad; // default gamepad input ("" none)
};

const std::array<ActionInfo, kActionCount>& actionTable();
const ActionInfo& actionInfo(Action a);

class Bindings {
public:
    Bindings(); // the defaults

    const std::string& key(Action a) const { return keys_[index(a)]; }
    const std::string& pad(Action a) const { return pads_[index(a)]; }
    float deadZone() const { return deadZone_; }
    float steerSensitivity() const { return sensitivity_; }

    // Binds and stores. An input another action of the same group already has is taken from
    // it by swapping: that action gets this one's old input. Returns the action that was
    // swapped, if any.
    const ActionInfo* setKey(Store& store, Action a, std::string_view key);
    const ActionInfo* setPad(Store& store, Action a, std::string_view pad);
    void setDeadZone(Store& store, float v);
    void setSteerSensitivity(Store& store, float v);
    // Every action back to its defaults, dead zone and sensitivity too.
    void resetToDefaults(Store& store);

    // Reads what the store holds; a missing, mistyped or out-of-range value keeps the
    // default.
    void load(const Store& store);

    // Another action in use at the same time as `a` with the same key (or gamepad input), if
    // any: only a hand-edited save can make one, since remapping swaps.
    const ActionInfo* keyConflict(Action a) const { return conflict(a, false); }
    const ActionInfo* padConflict(Action a) const { return conflict(a, true); }

    // The action of `group` (or of every group) bound to `key`, if any.
    const ActionInfo* actionForKey(std::string_view key, ActionGroup group) const;

    // The store keys.
    static std::string keyKey(Action a);
    static std::string padKey(Action a);
    static constexpr std::string_view deadZoneKey = "Input_DeadZone";
    static constexpr std::string_view sensitivityKey = "Input_SteerSensitivity";
    static constexpr float defaultDeadZone = 0.12f;
    static constexpr float defaultSensitivity = 1.0f;

private:
    static std::size_t index(Action a) { return static_cast<std::size_t>(a); }
    const ActionInfo* bind(Store& store, Action a, std::string_view value, bool isPad);
    const ActionInfo* conflict(Action a, bool isPad) const;

    std::array<std::string, kActionCount> keys_;
    std::array<std::string, kActionCount> pads_;
    float deadZone_ = defaultDeadZone;
    float sensitivity_ = defaultSensitivity;
};

} // namespace kerbside
