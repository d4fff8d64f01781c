// The process's entry point: read the command line, bring up the window
// system, then run the program and exit with its result.
#include "platform/command_line.h"
#include "shell/mdimaze.h"

#include <cstdio>
#include <string>
#include <unistd.h>

#ifndef VEXO_VERSION
#define VEXO_VERSION "unknown"
#endif

namespace {

const ProgramDescription Vexo = {
    "vexo",
    "Vexo is an interactive maze workshop: square mazes of 10 to 30 blocks per side, each in its\n"
    "own window. Click or drag to toggle walls, right-click to grow a maze, and open and save\n"
    "mazes as .maz text files.",
    "A maze file (.maz) to open, each in a window of its own. A name that does not exist starts a "
    "blank maze of that name.",
    VEXO_VERSION,
};

// The directory Vexo was started in, for the files named relative to it.
std::string StartDirectory()
{
    std::string directory(MAX_PATH, '\0');
    if (getcwd(directory.data(), directory.size()) == nullptr)
        return "";
    directory.resize(directory.find('\0'));
    return directory;
}

// The arguments after the program's name as one line, which is what WinMain
// is given; the files among them are read from GetFileArgument.
std::string CommandLineText(int argc, char** argv)
{
    std::string text;
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            text += ' ';
        text += argv[i];
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    const CommandLineOutcome outcome = ParseCommandLine(argc, argv, StartDirectory().c_str(), Vexo);
    if (!outcome.carryOn) {
        std::fputs(outcome.standardOutput.c_str(), stdout);
        std::fputs(outcome.standardError.c_str(), stderr);
        return outcome.exitCode;
    }
    static std::string commandLine = CommandLineText(argc, argv);
    HINSTANCE instance = StartWindowSystem(outcome.windowSystemArgc, argv);
    return WinMain(instance, nullptr, commandLine.data(), SW_SHOWNORMAL);
}
