// The process's entry point: read the command line; then either make and
// write mazes with no window system at all, or bring the window system up
// and run the program, exiting with its result.
#include "platform/host/command_line.h"
#include "platform/host/display_probe.h"
#include "platform/host/journal_folder.h"
#include "platform/host/readable_text.h"
#include "platform/host/driver_library.h"
#include "shell/headless_request.h"
#include "shell/headless_run.h"
#include "shell/maze_journal.h"
#include "shell/mdimaze.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#ifndef VEXO_VERSION
#define VEXO_VERSION "unknown"
#endif

namespace {

const ProgramDescription Vexo = {
    "vexo",
    "Vexo is an interactive maze workshop: square mazes of 10 to 30 blocks per side, each in its own window. "
    "Click or drag to toggle walls, right-click to grow a maze, and open and save mazes as .maz text files. "
    "Given --output or --export, Vexo opens no window: it reads, makes or grows mazes and writes them, so it "
    "runs without a display, over ssh and in scripts.",
    "A maze file (.maz) to open, each in a window of its own. A name that does not exist starts a "
    "blank maze of that name. With --output or --export, a maze file to read, or - for standard input.",
    VEXO_VERSION,
    HeadlessOptions,
    HeadlessOptionCount,
    "With more than one FILE, OUT names a directory, and each maze is written there under its own name: "
    "a.maz gives OUT/a.maz for --output and OUT/a.png (OUT/a.svg with --svg) for --export.\n"
    "\n"
    "Each output is a regular file or a new name (a device, FIFO or directory is refused; standard output is "
    "-); a symbolic link is written through, and one that leads nowhere makes the file it names. Every output "
    "replaces its file only once all of them are written, and nothing is written unless every maze could be "
    "read; should one fail, every file is left as it was. Exit status: 0 when all was done, 1 when a file could "
    "not be read or written, 2 for a usage error (a PNG of more than 10000 pixels a side among them).",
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

// Whether all of `text` reached standard output (a full disk, a closed
// descriptor or a pipe no one reads do not count).
bool Written(const std::string& text)
{
    errno = 0;
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
}

// Each line of `text` as the windows show a name, so that a name given on
// the command line cannot move the terminal's cursor or split a line.
std::string ReadableLines(const std::string& text)
{
    std::string lines;
    for (size_t from = 0; from < text.size();) {
        const size_t end = std::min(text.find('\n', from), text.size());
        lines += ReadableText(text.substr(from, end - from));
        if (end < text.size())
            lines += '\n';
        from = end + 1;
    }
    return lines;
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
        std::fputs(ReadableLines(outcome.standardError).c_str(), stderr);
        if (!Written(outcome.standardOutput)) {
            std::fprintf(stderr, "%s: Could not write standard output: %s.\n", Vexo.name,
                         std::strerror(errno != 0 ? errno : EIO));
            return 1;
        }
        return outcome.exitCode;
    }
    HeadlessRequest request;
    std::string complaint;
    switch (ReadHeadlessRequest(outcome, &request, &complaint)) {
    case RunKind::UsageError:
        std::fputs(UsageError(Vexo, ReadableText(complaint)).c_str(), stderr);
        return 2;
    case RunKind::Headless:
        return RunHeadless(request, Vexo);
    case RunKind::Windows:
        break;
    }
    std::string tried;
    if (!DisplayReachable(outcome.windowSystemArgc, argv, &tried)) {
        std::fprintf(stderr, "%s: No display to open windows on: %s.\n", Vexo.name, tried.c_str());
        return 1;
    }
    if (!LoadWindowDriver(&tried)) {
        std::fprintf(stderr, "%s: Cannot open windows: %s.\n", Vexo.name, tried.c_str());
        return 1;
    }
    const bool journals = std::none_of(outcome.options.begin(), outcome.options.end(),
                                       [](const GivenOption& option) { return option.name == "no-journal"; });
    KeepMazeJournalsIn(journals ? DefaultJournalRoot() : std::string());
    static std::string commandLine = CommandLineText(argc, argv);
    HINSTANCE instance = StartWindowSystem(outcome.windowSystemArgc, argv);
    return WinMain(instance, nullptr, commandLine.data(), SW_SHOWNORMAL);
}
