// Reading the command line: the program's options and the window system's,
// with one dash or two, a value after '=' or in the next argument, and a
// letter's value joined to it ("-o-", "-oout.maz").
#include "platform/host/command_line.h"

#include "platform/host/usage_text.h"

#include <cstring>
#include <vector>

namespace {

// Shared by ParseCommandLine, which rebuilds it, and the two getters at the end. Rebuilding it
// invalidates pointers that GetFileArgument gave out before.
std::vector<std::string> fileArguments;

const ProgramOption HelpOption = {"h,help", nullptr, "Show this help and exit."};
const ProgramOption VersionOption = {"v,version", nullptr, "Show the version and exit."};

// The window system reads these itself when it starts; they are accepted
// here so that they are neither refused nor taken for files.
const char* const WindowSystemOptionsWithValue[] = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "display", "geometry", "qwindowgeometry",
    "qwindowicon", "qwindowtitle", "title", "style", "stylesheet", "session"};
// These take no value, so "-sync=1" is refused as having an unexpected one.
const char* const WindowSystemFlags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// Decides what Note does with an option once it has been recognised.
enum class Role { Help, Version, Program, WindowSystem };

struct KnownOption {
    std::vector<std::string> names;
    bool takesValue;
    Role role;
};

// Splits at the commas and keeps the order: "o,output" gives "o" and then "output". The last piece
// has no comma after it, so it is added after the loop.
std::vector<std::string> NamesOf(const ProgramOption& option)
{
    std::vector<std::string> names;
    const std::string list = option.names;
    size_t start = 0;
    for (size_t end = list.find(','); end != std::string::npos; end = list.find(',', start)) {
        names.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    names.push_back(list.substr(start));
    return names;
}

// The order matters because Find returns the first match: help and version win over a program
// option of the same name, and the program's options win over the window system's.
std::vector<KnownOption> KnownOptions(const ProgramDescription& program)
{
    std::vector<KnownOption> known = {{NamesOf(HelpOption), false, Role::Help},
                                      {NamesOf(VersionOption), false, Role::Version}};
    for (int k = 0; k < program.optionCount; ++k)
        known.push_back({NamesOf(program.options[k]), program.options[k].valueName != nullptr, Role::Program});
    for (const char* name : WindowSystemOptionsWithValue)
        known.push_back({{name}, true, Role::WindowSystem});
    for (const char* name : WindowSystemFlags)
        known.push_back({{name}, false, Role::WindowSystem});
    return known;
}

// The result points into `known`, so it is good only while that vector lives unchanged. Names must
// match exactly, case included.
const KnownOption* Find(const std::vector<KnownOption>& known, const std::string& name)
{
    for (const KnownOption& option : known)
        for (const std::string& candidate : option.names)
            if (candidate == name)
                return &option;
    return nullptr;
}

// What the arguments said, before it is judged.
struct Reading {
    bool help = false;
    bool version = false;
    std::vector<GivenOption> options;
    std::vector<std::string> files;
    std::string valueComplaint;        // the first option missing its value or given one it takes none
    std::vector<std::string> unknown;  // as typed, dashes and all
};

void Note(Reading& reading, const KnownOption& option, const std::string& value)
{
    switch (option.role) {
    case Role::Help:
        reading.help = true;
        break;
    case Role::Version:
        reading.version = true;
        break;
    case Role::Program:
        // Recorded under the last name in the list, so "-o x" and "--output x" look the same to
        // the program. An option given twice is recorded twice.
        reading.options.push_back({option.names.back(), value});
        break;
    case Role::WindowSystem:
        break;
    }
}

// An argument that begins with a dash, at argv[*index]; an option's value in
// the next argument moves *index on.
void ReadOption(Reading& reading, const std::vector<KnownOption>& known, int argc, const char* const* argv,
                int* index)
{
    const std::string argument = argv[*index];
    // ReadArguments passes on only arguments of two characters or more, and never a bare "--" from
    // here, so the second character exists and the body is not empty.
    const size_t dashes = argument[1] == '-' ? 2 : 1;
    const std::string body = argument.substr(dashes);
    const size_t assign = body.find('=');
    const std::string name = body.substr(0, assign);
    const KnownOption* option = Find(known, name);
    // The whole name is tried first, so "-output" is the long option and not "o" with the value
    // "utput". Only then is "-oout.maz" split into "o" and "out.maz". After two dashes no such
    // split is made.
    if (option == nullptr && dashes == 1) {
        const KnownOption* letter = Find(known, body.substr(0, 1));
        if (letter != nullptr && letter->takesValue) {
            Note(reading, *letter, body.substr(1));
            return;
        }
    }
    // Leaves out the value: "--colour=red" is reported as "--colour".
    const std::string typed = argument.substr(0, dashes + name.size());
    if (option == nullptr) {
        reading.unknown.push_back(typed);
        return;
    }
    std::string value;
    // A value after '=' may be empty: "--output=" gives "" and does not reach for the next
    // argument.
    if (option->takesValue && assign != std::string::npos) {
        value = body.substr(assign + 1);
    } else if (option->takesValue && *index + 1 < argc) {
        // The next argument is taken whatever it looks like, even with a leading dash. Moving the
        // index on keeps ReadArguments from reading it again as a file or an option.
        value = argv[++*index];
    } else if (option->takesValue || assign != std::string::npos) {
        // Reached when a value is missing at the end of the line, or given to an option that takes
        // none. Only the first such complaint is kept.
        if (reading.valueComplaint.empty())
            reading.valueComplaint = option->takesValue ? "Missing value after '" + argument + "'."
                                                        : "Unexpected value after '" + typed + "'.";
        return;
    }
    Note(reading, *option, value);
}

Reading ReadArguments(int argc, const char* const* argv, const ProgramDescription& program)
{
    const std::vector<KnownOption> known = KnownOptions(program);
    Reading reading;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        // Only the first "--" ends the options; a later one is a file name. A lone "-" also counts
        // as a file, and so does an empty argument, which ParseCommandLine refuses later.
        if (!optionsEnded && std::strcmp(argument, "--") == 0)
            optionsEnded = true;
        else if (optionsEnded || argument[0] != '-' || argument[1] == '\0')
            reading.files.emplace_back(argument);
        else
            ReadOption(reading, known, argc, argv, &i);
    }
    return reading;
}

// Needs a reading with a value complaint or at least one unknown option. The value complaint goes
// first; otherwise unknown options are named together, as in "Unknown options: -x, --foo."
std::string Complaint(const Reading& reading)
{
    if (!reading.valueComplaint.empty())
        return reading.valueComplaint;
    if (reading.unknown.size() == 1)
        return "Unknown option '" + reading.unknown.front() + "'.";
    std::string list;
    for (const std::string& name : reading.unknown)
        list += (list.empty() ? "" : ", ") + name;
    return "Unknown options: " + list + ".";
}

std::string Absolute(const std::string& name, LPCSTR startDirectory)
{
    // With no starting directory known the name stays relative to the
    // current one, which is where it was meant.
    if ((!name.empty() && name.front() == '/') || startDirectory == nullptr || *startDirectory == '\0')
        return name;
    // The slash is added only where needed: "/home/a" and "b.maz" give "/home/a/b.maz", while "/"
    // gives "/b.maz".
    std::string path = startDirectory;
    if (path.back() != '/')
        path += '/';
    return path + name;
}

}  // namespace

CommandLineOutcome ParseCommandLine(int argc, const char* const* argv, LPCSTR startDirectory,
                                    const ProgramDescription& program)
{
    fileArguments.clear();
    // Counts up to the first "--": for "prog -sync -- a" it is 2, and without "--" it is argc.
    int windowSystemArgc = 0;
    while (windowSystemArgc < argc && std::strcmp(argv[windowSystemArgc], "--") != 0)
        ++windowSystemArgc;

    const Reading reading = ReadArguments(argc, argv, program);
    // Errors are judged before help and version, so "--help --bogus" exits with 2 and prints the
    // error, not the usage.
    if (!reading.valueComplaint.empty() || !reading.unknown.empty())
        return {false, 2, "", UsageError(program, Complaint(reading)), windowSystemArgc};
    if (reading.help) {
        std::vector<ProgramOption> listed = {HelpOption, VersionOption};
        listed.insert(listed.end(), program.options, program.options + program.optionCount);
        return {false, 0, UsageText(listed.data(), static_cast<int>(listed.size()), program), "", windowSystemArgc};
    }
    if (reading.version)
        return {false, 0, std::string(program.name) + " " + program.version + "\n", "", windowSystemArgc};

    for (const std::string& name : reading.files) {
        if (name.empty()) {
            // Drops the names already added, so a refused command line leaves no partial list
            // behind.
            fileArguments.clear();
            return {false, 2, "", UsageError(program, "A file name cannot be empty."), windowSystemArgc};
        }
        fileArguments.push_back(Absolute(name, startDirectory));
    }
    // The outcome carries the names as typed; the absolute ones are had through GetFileArgument.
    return {true, 0, "", "", windowSystemArgc, reading.options, reading.files};
}

std::string UsageError(const ProgramDescription& program, const std::string& complaint)
{
    const std::string name = program.name;
    return name + ": " + complaint + "\nTry '" + name + " --help' for more information.\n";
}

int GetFileArgumentCount()
{
    return static_cast<int>(fileArguments.size());
}

LPCSTR GetFileArgument(int index)
{
    // The range is checked while the index is still signed, since a negative one would turn into a
    // huge number in the cast below.
    if (index < 0 || index >= GetFileArgumentCount())
        return nullptr;
    return fileArguments[static_cast<size_t>(index)].c_str();
}
