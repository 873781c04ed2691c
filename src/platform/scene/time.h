#pragma once
// The clock every component reads. Game time is scaled by `timeScale`; real time is not.
// Headless runs advance real time by the fixed step too, so a run never depends on the wall
// clock.

#include <cstdint>

namespace kerbside {

struct Time {
    float timeScale = 1.0f;
    float deltaTime = 0.0f;         // scaled length of the last frame
    float unscaledDeltaTime = 0.0f; // real length of the last frame
    double time = 0.0;              // game time since the scene list started
    double realtime = 0.0;          // real time since start
    float fixedDeltaTime = 0.02f;   // physics step length, in game time
    std::uint64_t frameCount = 0;
    // Ceiling on the game time one frame may hand to physics, so a stall cannot spiral.
    float maximumDeltaTime = 0.1f;
};

} // namespace kerbside
