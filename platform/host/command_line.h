// The program's command line, read once at start-up before the window system
// is brought up, so that asking for the usage or the version needs no display.
//
// The original platform handed a program its parsed arguments beside
// WinMain's lpCmdLine; here GetFileArgumentCount and GetFileArgument play that
// part for the files named on the command line.
#pragma once

#include "platform/winservices.h"

#include <string>

#include <vector>

// An option of the program's own, beside the usage and the version.
struct ProgramOption {
    LPCSTR names;      // comma-separated, the long name last: "o,output"
    LPCSTR valueName;  // "OUT"; null for an option that takes no value
    LPCSTR help;
};

// What the program says about itself in its usage and version texts, and
// the options it takes.
struct ProgramDescription {
    LPCSTR name;         // as typed, "vexo"
    LPCSTR summary;      // a sentence or two on what the program is
    LPCSTR fileHelp;     // what a FILE argument is
    LPCSTR version;
    const ProgramOption* options = nullptr;
    int optionCount = 0;
    LPCSTR closing = nullptr;  // a paragraph after the options
};

// A program option as given: its long name and its value ("" for none).
struct GivenOption {
    std::string name;
    std::string value;
};

// What to do after reading the command line.
struct CommandLineOutcome {
    bool carryOn;                // start the program; otherwise exit at once
    int exitCode;                // when not carrying on
    std::string standardOutput;  // to print before exiting
    std::string standardError;
    // How many of the first arguments, the program's name included, are the
    // window system's to see: those before "--", which it does not know and
    // would otherwise take a file named like one of its options for it.
    int windowSystemArgc;
    // The program's options in the order given, and the FILE arguments
    // as given.
    std::vector<GivenOption> options = {};
    std::vector<std::string> files = {};
};

// The text of a usage error: the program's name, the complaint, and the hint
// to ask for the usage, each on a line.
std::string UsageError(const ProgramDescription& program, const std::string& complaint);

// `text` broken into lines of at most `width` characters at spaces, each
// line ended; a word longer than the width stands on a line of its own.
std::string WrapText(const std::string& text, size_t width);

// Reads argv[1] to argv[argc - 1]: the usage (-h, --help), the version
// (-v, --version), the program's options, the window system's own options
// (-platform NAME and the like, left for it), and FILE arguments; an empty
// FILE is a usage error. Each FILE, made absolute against
// `startDirectory` (the name as given, with `..` kept), is kept for
// GetFileArgument; an earlier list is replaced. After "--" every argument is
// a FILE, even one that starts with a dash.
CommandLineOutcome ParseCommandLine(int argc, const char* const* argv, LPCSTR startDirectory,
                                    const ProgramDescription& program);

// The FILE arguments of the last ParseCommandLine, in order; GetFileArgument
// gives 0 outside 0 to GetFileArgumentCount() - 1.
int GetFileArgumentCount();
LPCSTR GetFileArgument(int index);
