#pragma once
// The window backend's entry point: runs a world in a window until it quits, the window
// closes or the frames or seconds asked for are used up, then takes the screenshot asked for.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace kerbside {

class Store;
class World;

// What one window run is asked for.
struct DesktopOptions {
    int width = 1280;
    int height = 720;
    bool fullScreen = false;
    std::optional<int> frames;        // stop after this many (unscripted) frames
    std::optional<double> seconds;    // stop after this much real time (unscripted)
    std::filesystem::path screenshot; // saved as PNG after the last frame
    std::filesystem::path frameTimes; // each frame's length in milliseconds, one a line
};

// What the caller says before a frame.
struct FrameStep {
    // The world to run this frame (a restart replaces it); null when none is left, which
    // ends the run.
    World* world = nullptr;
    bool stop = false;     // end the run before this frame
    bool scripted = false; // a script's frame: not counted against the frames or seconds
};

// Runs before each frame with the world of the frame before; a script's lines run here.
using FrameHook = std::function<FrameStep(World&)>;

// What the desktop says before a window opens: the display's mode and the user's preferred
// language (the English name, "Turkish"; empty when the desktop names none).
struct DesktopInfo {
    int displayWidth = 0;
    int displayHeight = 0;
    std::string language;
};
// False when the video system cannot start (no display to open a window on).
bool probeDesktop(DesktopInfo& out);

// Opens the window and runs the world's frames; the store is flushed on the way out. The
// first world is made by `loadFirstWorld` on another thread while the window opens; `store`
// gives the window's last place before that and is not read again. Returns 0, 1 when the
// screenshot could not be saved, 4 when the window could not start, 5 (with no frame drawn)
// when `loadFirstWorld` gives no world.
int runWindow(const Store& store, const std::function<World*()>& loadFirstWorld,
              const DesktopOptions& options, const FrameHook& beforeFrame = {});

// A message box for a failure before any window opens (returns once it is closed; at once
// where no display is there to show it).
void showErrorBox(const std::string& title, const std::string& message);

} // namespace kerbside
