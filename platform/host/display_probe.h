// Before the window system is brought up: can a display be reached at all?
// Bringing it up with none aborts the process, so the program asks first and
// says what it tried.
#pragma once

#include <string>

// True when the window system has somewhere to show windows: a platform
// named by -platform or QT_QPA_PLATFORM that needs no display server, a
// Wayland compositor at WAYLAND_DISPLAY or an X server at DISPLAY (or
// -display). When only Wayland answers and no platform was named, the window
// system is told to use it. False with what was tried, in words, in `tried`.
bool DisplayReachable(int argc, char** argv, std::string* tried);
