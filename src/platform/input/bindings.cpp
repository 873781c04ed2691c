/*
 * Holds the table of actions with their default inputs, and the player's own bindings on top of
 * it. A Bindings object starts as a copy of those defaults; loading lays plausible stored values
 * over them, and the setters change the object and write the same value to the store at once.
 * Keyboard keys and gamepad inputs live in two parallel arrays indexed by the action's enum value,
 * so remapping and conflict checks share one path that takes a flag for the array. Two actions
 * compete for an input only if their groups can be active together.
 */
#include "platform/input/bindings.h"

#include "platform/store/store.h"

#include <algorithm>
#include <cmath>

namespace kerbside {

namespace {

using G = ActionGroup;

// Defaults: the arrows drive (W A S D walk the driver), F or gamepad Y enters and leaves the
// car, C or gamepad back cycles the camera view, R or gamepad X puts the car back on the road,
// P or a click of the right stick opens and closes photo mode.
constexpr std::array<ActionInfo, kActionCount> kActions = {{
    {Action::Throttle, "Throttle", "Throttle", G::Driving, "up", "righttrigger"},
    {Action::Brake, "Brake", "Brake", G::Driving, "down", "lefttrigger"},
    {Action::SteerLeft, "SteerLeft", "Steer left", G::Driving, "left", "-leftx"},
    {Action::SteerRight, "SteerRight", "Steer right", G::Driving, "right", "+leftx"},
    {Action::Handbrake, "Handbrake", "Handbrake", G::Driving, "space", "a"},
    {Action::Lights, "Lights", "Lights", G::Driving, "l", "dpup"},
    {Action::IndicatorLeft, "IndicatorLeft", "Left indicator", G::Driving, "q", "dpleft"},
    {Action::IndicatorRight, "IndicatorRight", "Right indicator", G::Driving, "e", "dpright"},
    {Action::Hazards, "Hazards", "Hazard lights", G::Driving, "h", "dpdown"},
    {Action::CameraView, "CameraView", "Camera view", G::Everywhere, "c", "back"},
    {Action::EnterExit, "EnterExit", "Enter / exit", G::Everywhere, "f", "y"},
    {Action::WalkForward, "WalkForward", "Walk forward", G::Walking, "w", "-lefty"},
    {Action::WalkBack, "WalkBack", "Walk back", G::Walking, "s", "+lefty"},
    {Action::WalkLeft, "WalkLeft", "Walk left", G::Walking, "a", "-leftx"},
    {Action::WalkRight, "WalkRight", "Walk right", G::Walking, "d", "+leftx"},
    {Action::Run, "Run", "Run", G::Walking, "left shift", "leftstick"},
    {Action::Jump, "Jump", "Jump", G::Walking, "space", "a"},
    {Action::LookLeft, "LookLeft", "Look left", G::Walking, "", "-rightx"},
    {Action::LookRight, "LookRight", "Look right", G::Walking, "", "+rightx"},
    {Action::LookUp, "LookUp", "Look up", G::Walking, "", "-righty"},
    {Action::LookDown, "LookDown", "Look down", G::Walking, "", "+righty"},
    {Action::Pause, "Pause", "Pause", G::Everywhere, "escape", "start"},
    {Action::LaneLeft, "LaneLeft", "Lane left", G::MiniGame, "left", "dpleft"},
    {Action::LaneRight, "LaneRight", "Lane right", G::MiniGame, "right", "dpright"},
    {Action::Recover, "Recover", "Recover car", G::Driving, "r", "x"},
    {Action::Photo, "Photo", "Photo mode", G::Everywhere, "p", "rightstick"},
}};

// Everywhere overlaps with each group, while two different specific groups do not. Handbrake and
// Jump can therefore both default to "space", but Pause competes with either of them.
bool sameGroup(const ActionInfo& a, const ActionInfo& b) {
    return a.group == b.group || a.group == G::Everywhere || b.group == G::Everywhere;
}

// What a stored binding may hold: short printable text (a value from a hand-edited or
// damaged save that is anything else keeps the default).
bool plausible(const std::string& s) {
    // The limit counts bytes, not characters. An empty string passes both tests, so an action
    // stored without an input stays unbound after loading.
    if (s.size() > 32) return false;
    // The unsigned cast lets bytes of 0x80 and above through, as in UTF-8 key names; where char is
    // signed they would compare as negative and be rejected.
    return std::all_of(s.begin(), s.end(),
                       [](char c) { return static_cast<unsigned char>(c) >= 0x20 && c != 0x7f; });
}

} // namespace

const std::array<ActionInfo, kActionCount>& actionTable() {
    return kActions;
}

const ActionInfo& actionInfo(Action a) {
    // Indexes by enum value without a search, so the rows of kActions must stay in the order of
    // the Action enum.
    return kActions[static_cast<std::size_t>(a)];
}

Bindings::Bindings() {
    for (const ActionInfo& info : kActions) {
        keys_[index(info.action)] = std::string(info.key);
        pads_[index(info.action)] = std::string(info.pad);
    }
}

std::string Bindings::keyKey(Action a) {
    // Built from the id, not the label: a label can be reworded freely, but a changed id would no
    // longer find bindings already saved.
    return "Bind_" + std::string(actionInfo(a).id) + "_key";
}

std::string Bindings::padKey(Action a) {
    return "Bind_" + std::string(actionInfo(a).id) + "_pad";
}

// For example, binding Throttle ("up") to "down" gives Brake "up", stores both actions and returns
// Brake's entry. An empty value skips the search and just unbinds the action.
const ActionInfo* Bindings::bind(Store& store, Action a, std::string_view value, bool isPad) {
    auto& table = isPad ? pads_ : keys_;
    const ActionInfo& self = actionInfo(a);
    const ActionInfo* swapped = nullptr;
    if (!value.empty()) {
        for (const ActionInfo& other : kActions) {
            if (other.action == a || !sameGroup(self, other) || table[index(other.action)] != value)
                continue;
            // Swapped, so neither is left without an input.
            table[index(other.action)] = table[index(a)];
            // The other action's new input is stored as well, otherwise a later load would bring
            // back its old one.
            store.setString(isPad ? padKey(other.action) : keyKey(other.action),
                            table[index(other.action)]);
            swapped = &other;
            break;
        }
    }
    // Must follow the search, which hands this action's old input to the other one.
    table[index(a)] = std::string(value);
    store.setString(isPad ? padKey(a) : keyKey(a), value);
    return swapped;
}

const ActionInfo* Bindings::conflict(Action a, bool isPad) const {
    const auto& table = isPad ? pads_ : keys_;
    const std::string& mine = table[index(a)];
    // Two unbound actions both hold an empty string, which is not a clash.
    if (mine.empty()) return nullptr;
    for (const ActionInfo& other : kActions)
        if (other.action != a && sameGroup(actionInfo(a), other) &&
            table[index(other.action)] == mine)
            return &other;
    return nullptr;
}

const ActionInfo* Bindings::setKey(Store& store, Action a, std::string_view key) {
    return bind(store, a, key, false);
}

const ActionInfo* Bindings::setPad(Store& store, Action a, std::string_view pad) {
    return bind(store, a, pad, true);
}

void Bindings::setDeadZone(Store& store, float v) {
    // NaN would pass through the clamp unchanged, so non-finite values are dropped and the current
    // setting stays.
    if (!std::isfinite(v)) return;
    deadZone_ = std::clamp(v, 0.0f, 0.9f);
    store.setFloat(deadZoneKey, deadZone_);
}

void Bindings::setSteerSensitivity(Store& store, float v) {
    if (!std::isfinite(v)) return;
    sensitivity_ = std::clamp(v, 0.2f, 3.0f);
    store.setFloat(sensitivityKey, sensitivity_);
}

void Bindings::resetToDefaults(Store& store) {
    *this = Bindings();
    for (const ActionInfo& info : kActions) {
        // Defaults are written out explicitly, replacing whatever bindings the store held.
        store.setString(keyKey(info.action), info.key);
        store.setString(padKey(info.action), info.pad);
    }
    store.setFloat(deadZoneKey, deadZone_);
    store.setFloat(sensitivityKey, sensitivity_);
}

void Bindings::load(const Store& store) {
    *this = Bindings();
    for (const ActionInfo& info : kActions) {
        for (bool isPad : {false, true}) {
            std::string k = isPad ? padKey(info.action) : keyKey(info.action);
            // The object was just reset, so skipping an absent key leaves the default in place.
            if (!store.hasKey(k)) continue;
            std::string v = store.getString(k, isPad ? info.pad : info.key);
            if (plausible(v)) (isPad ? pads_ : keys_)[index(info.action)] = v;
        }
    }
    float dz = store.getFloat(deadZoneKey, defaultDeadZone);
    // Unlike the setter, loading does not clamp: a stored 0.95 is ignored and gives the default
    // 0.12, not 0.9.
    if (std::isfinite(dz) && dz >= 0.0f && dz <= 0.9f) deadZone_ = dz;
    float s = store.getFloat(sensitivityKey, defaultSensitivity);
    if (std::isfinite(s) && s >= 0.2f && s <= 3.0f) sensitivity_ = s;
}

// The first match in table order wins. With the defaults, "space" gives Handbrake for Driving and
// Jump for Walking; asking for Everywhere matches any group and gives Handbrake, the earlier row.
const ActionInfo* Bindings::actionForKey(std::string_view key, ActionGroup group) const {
    if (key.empty()) return nullptr;
    for (const ActionInfo& info : kActions)
        if (keys_[index(info.action)] == key &&
            (info.group == group || info.group == G::Everywhere || group == G::Everywhere))
            return &info;
    return nullptr;
}

} // namespace kerbside
