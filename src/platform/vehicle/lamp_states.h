#pragma once
// What each of a car's lamps shows, worked out from the car's switches and state in one
// place, so the lamps on the car and the dashboard's telltales always agree.

namespace kerbside {

enum class Indicator { Off = 0, Right = 1, Left = 2, All = 3 };

struct LampStates {
    bool headlights = false;
    float tail = 0.0f; // 0 dark, a dim glow with the headlights, 1 while braking
    bool reverse = false;
    bool left = false;  // the left indicators lit this moment of the blink
    bool right = false; // the right ones
    bool operator==(const LampStates&) const = default;
};

// The tail lamps' glow while only the headlights are on.
inline constexpr float tailGlow = 0.3f;

// `blinkOn`: the lit half of the indicators' blink.
inline LampStates lampStatesOf(bool headlightsOn, bool braking, bool reversing, Indicator indicator,
                               bool blinkOn) {
    LampStates s;
    s.headlights = headlightsOn;
    s.tail = braking ? 1.0f : headlightsOn ? tailGlow : 0.0f;
    s.reverse = reversing;
    bool left = indicator == Indicator::Left || indicator == Indicator::All;
    bool right = indicator == Indicator::Right || indicator == Indicator::All;
    s.left = left && blinkOn;
    s.right = right && blinkOn;
    return s;
}

} // namespace kerbside
