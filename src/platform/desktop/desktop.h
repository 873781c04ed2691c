#pragma once
// The window backend's entry point: runs the game in a window until it quits (or for the
// frames or seconds the options ask for, then takes the screenshot they name). Returns the
// process exit code.

namespace kerbside {

class GameSetup;
struct Options;

int runDesktop(GameSetup& setup, const Options& options);

} // namespace kerbside
