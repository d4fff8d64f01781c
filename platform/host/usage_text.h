// The usage text the command line prints for --help, in the shape help2man
// reads to make the manual page.
#pragma once

#include "platform/host/command_line.h"

#include <string>

// The usage line, the summary, the list of `options` (the usage and the
// version first among them) and of the arguments, and the closing paragraph.
std::string UsageText(const ProgramOption* options, int optionCount, const ProgramDescription& program);
