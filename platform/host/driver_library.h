// The real program's driver is a library of its own, loaded only when a
// window is to open, so that a run without windows never loads the GUI's
// libraries, as Qt loads its own platform plugins. A program that links the
// driver in (the tests, the benchmarks) uses it as linked.
#pragma once

#include "platform/winservices.h"

#include <string>

// The driver's entry point, by the name the library exports: brings the
// window system up on the driver and gives the instance handle for WinMain.
extern "C" {
typedef HINSTANCE (*DriverEntry)(int argc, char** argv);
}
#define VEXO_DRIVER_ENTRY "VexoStartQtWindowSystem"
// The library's file name, looked for beside the program and then at
// VEXO_DRIVER_DIR from it.
#define VEXO_DRIVER_FILE "vexo-qt.so"

// Finds the driver (linked in, or its library, loaded once); false with
// one sentence in `why` (the file tried and the reason) when it cannot.
bool LoadWindowDriver(std::string* why);
