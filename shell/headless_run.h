// A run without windows: mazes made or read, grown, and written as .maz
// files and pictures, with no window system at all.
#pragma once

#include "platform/host/command_line.h"
#include "shell/headless_request.h"

// Does what `request` asks and returns the exit status: 0 when every output
// was written, 1 when a file could not be read or written (one line on
// standard error says which and why), 2 for a usage error found only now
// (with the usage hint). Nothing is written unless every maze was read and
// every output made; should writing one fail, the files written before it
// are put back as they were.
int RunHeadless(const HeadlessRequest& request, const ProgramDescription& program);
