// The clocks of the real platforms (desktop and web); the scripted one is set by its tests.
#pragma once

#include <string>

namespace kubrix {

// Milliseconds of real time since the program was loaded (monotonic).
int MillisecondsSinceStart();
// Seconds since the epoch.
long long CalendarSeconds();
// The current local time as "%Y/%m/%d %H:%M:%S"; empty if it cannot be had.
std::string LocalTimeText();

}  // namespace kubrix
