#pragma once
// The headless backend: frames at a fixed step with no window, and the host a scenario
// script drives (the world, and a way to restart the game on the same data).

#include <string>

namespace kerbside {

class World;

class HeadlessHost {
public:
    virtual ~HeadlessHost() = default;
    virtual World& world() = 0;
    // Ends the world (flushing the store), reopens the store from its file and starts a new
    // world at the start scene, as quitting and starting the game again would. False with
    // `error` set when the new one cannot start.
    virtual bool restart(std::string& error) = 0;
};

// Runs up to `count` frames of `step` seconds each; stops early once the game asks to quit.
// Returns the number of frames run.
int runFrames(World& world, float step, int count);
// The whole number of frames closest to `seconds` at `step`.
int framesFor(double seconds, float step);

} // namespace kerbside
