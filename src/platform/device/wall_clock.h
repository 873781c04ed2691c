#pragma once
// The device's wall clock: what the phone's clock says, not game time. The window reads the
// system clock; headless runs keep their own, which starts on a fixed date and moves by the
// fixed step every frame, so a scripted run sees the same times on every run.

#include <chrono>

namespace kerbside {

using WallClock = std::chrono::system_clock;
using WallTime = WallClock::time_point;

// Where the headless clock starts.
WallTime headlessWallClockStart();

// Seconds from `from` to `to`, negative when the clock was set back. Any two times give a
// finite answer: no subtraction of the raw counts can overflow.
double secondsBetween(WallTime from, WallTime to);

} // namespace kerbside
