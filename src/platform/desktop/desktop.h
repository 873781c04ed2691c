#pragma once
// The window backend's entry point: runs the game in a window until it quits (or for the
// frames or seconds the options ask for, then takes the screenshot they name). Returns the
// process exit code.

namespace kerbside {

class GameSetup;
struct Options;

int runDesktop(GameSetup& setup, const Options& options);

} // namespace kerbside

#include <filesystem>
#include <functional>
#include <optional>

namespace kerbside {

class World;

// What one window run is asked for.
struct DesktopOptions {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    std::optional<int> frames;        // stop after this many frames
    std::optional<double> seconds;    // stop after this much real time
    std::filesystem::path screenshot; // saved as PNG after the last frame
    std::filesystem::path frameTimes; // each frame's length in milliseconds, one a line
    // Runs before each frame; returning false ends the run.
    std::function<bool(World&)> beforeFrame;
};

// Opens the window and runs the world's frames until the window closes, the world quits or
// the frame or time budget is used up; the store is flushed on the way out. Returns 0, 1
// when the screenshot could not be saved, 4 when the window could not start.
int runWindow(World& world, const DesktopOptions& options);

} // namespace kerbside
