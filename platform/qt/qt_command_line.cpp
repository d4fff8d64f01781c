// Reading the command line with Qt's parser, which needs no application
// object, so that it runs before the window system is up.
#include "platform/host/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// ParseCommandLine fills this with absolute names, and GetFileArgumentCount and GetFileArgument
// read it afterwards. It is empty before the first parse and after one that fails or only shows
// help or the version.
std::vector<std::string> fileArguments;

// The window system reads these itself when it starts; they are accepted here
// so that they are neither refused nor taken for files.
void AddWindowSystemOptions(QCommandLineParser& parser)
{
    const char* const withValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                     "display", "geometry", "qwindowgeometry", "qwindowicon",
                                     "qwindowtitle", "title", "style", "stylesheet", "session"};
    const char* const flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char* name : withValue) {
        // The non-empty value name makes the parser take the next argument as the option's value.
        // Without it, "-style fusion" would leave "fusion" behind as a file name.
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : flags) {
        QCommandLineOption option(QString::fromLatin1(name));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

constexpr size_t HelpWidth = 79;

// Returns copies of the options in the order of the program's table. ParseCommandLine hands them
// to UsageText for the help and to GivenProgramOptions to tell the program's options from the
// rest.
std::vector<QCommandLineOption> AddProgramOptions(QCommandLineParser& parser, const ProgramDescription& program)
{
    std::vector<QCommandLineOption> added;
    for (int k = 0; k < program.optionCount; ++k) {
        const ProgramOption& o = program.options[k];
        // The names stand in one string with commas between them: "o,open" is typed as -o or
        // --open. The order matters, because GivenProgramOptions reports an option by its last
        // name.
        const QStringList names = QString::fromUtf8(o.names).split(QLatin1Char(','));
        QCommandLineOption option(names, QString::fromUtf8(o.help));
        if (o.valueName != nullptr)
            option.setValueName(QString::fromUtf8(o.valueName));
        parser.addOption(option);
        added.push_back(option);
    }
    return added;
}

// The options the program knows, in the order they were given.
std::vector<GivenOption> GivenProgramOptions(const QCommandLineParser& parser,
                                             const std::vector<QCommandLineOption>& known)
{
    std::vector<GivenOption> given;
    // Counts, for each known option, the occurrences met so far. The parser lists a name for each
    // occurrence but gives an option's values as one list over all its names, so the count pairs
    // them. For "-s 1 --size 2", s takes values[0], which is 1, and size takes values[1], which is
    // 2.
    std::vector<int> used(known.size(), 0);
    for (const QString& name : parser.optionNames()) {
        for (size_t k = 0; k < known.size(); ++k) {
            if (!known[k].names().contains(name))
                continue;
            const bool takesValue = !known[k].valueName().isEmpty();
            const QStringList values = parser.values(known[k]);
            const QString value = takesValue && used[k] < values.size() ? values[used[k]] : QString();
            ++used[k];
            // Whichever name was typed, the last one is reported, so the receiver has one spelling
            // to compare. The value goes back to the system's file name encoding, as it may be a
            // path; an option without a value gets an empty string.
            given.push_back({known[k].names().constLast().toStdString(), QFile::encodeName(value).toStdString()});
        }
    }
    return given;
}

// One line of the list of options or arguments: what is typed, and what it does.
struct HelpEntry {
    std::string typed;
    std::string help;
};

std::string TypedForm(const QCommandLineOption& option)
{
    std::string typed;
    for (const QString& name : option.names())
        typed += (typed.empty() ? "" : ", ") + std::string(name.size() == 1 ? "-" : "--") + name.toStdString();
    if (!option.valueName().isEmpty())
        typed += " <" + option.valueName().toStdString() + ">";
    return typed;
}

// The entries in a column as wide as the widest of them, each help wrapped
// to the rest of HelpWidth.
std::string HelpList(const char* heading, const std::vector<HelpEntry>& entries, size_t column)
{
    std::string text = std::string(heading) + "\n";
    for (const HelpEntry& entry : entries) {
        std::string line = "  " + entry.typed;
        // The subtraction is unsigned, so column has to stay below HelpWidth.
        const std::string wrapped = WrapText(entry.help, HelpWidth - column);
        size_t start = 0;
        // WrapText ends every line with a newline, so this loop meets the last line too and
        // nothing is left over after it.
        for (size_t end = wrapped.find('\n'); end != std::string::npos; end = wrapped.find('\n', start)) {
            // On the first pass this pads the typed form out to the column. Later passes start
            // from an empty line, so the same call makes the indent of the continuation lines. The
            // column must be no less than the typed form and its indent, or resize would cut the
            // text.
            line.resize(column, ' ');
            text += line + wrapped.substr(start, end - start) + "\n";
            line.clear();
            start = end + 1;
        }
    }
    return text;
}

// The usage line, the summary, the options and the arguments, and the
// closing paragraph, all at most HelpWidth wide, in the shape help2man reads.
std::string UsageText(const std::vector<QCommandLineOption>& options, const ProgramDescription& program)
{
    std::vector<HelpEntry> listed, arguments;
    for (const QCommandLineOption& option : options)
        listed.push_back({TypedForm(option), option.description().toStdString()});
    arguments.push_back({"FILE", program.fileHelp});
    arguments.push_back({"--", "Ends the options: every argument after it is a FILE, even one that begins with a dash."});
    size_t widest = 0;
    for (const std::vector<HelpEntry>* list : {&listed, &arguments})
        for (const HelpEntry& entry : *list)
            widest = std::max(widest, entry.typed.size());
    // Two spaces of indent, the widest typed form and a gap of two. If the widest is 20, help
    // starts after 24 characters and has 55 left. Both lists are measured together so that their
    // help texts line up.
    const size_t column = 2 + widest + 2;

    std::string text = std::string("Usage: ") + program.name + " [options] [FILE...]\n";
    text += WrapText(program.summary, HelpWidth) + "\n";
    text += HelpList("Options:", listed, column) + "\n";
    text += HelpList("Arguments:", arguments, column);
    if (program.closing != nullptr)
        text += "\n" + WrapText(program.closing, HelpWidth);
    return text;
}

// The file names exactly as the system gave them: the parser works on text,
// and a name that is not valid text would not survive the way back.
std::vector<std::string> RawPositionals(const QStringList& positionals, int argc, const char* const* argv)
{
    std::vector<std::string> raw;
    // Starts past the program's name and only moves forward: positionals keep the order of argv,
    // so two equal names are matched to two separate arguments. Options, and the "--" itself, are
    // stepped over.
    int next = 1;
    for (const QString& positional : positionals) {
        while (next < argc && QFile::decodeName(argv[next]) != positional)
            ++next;
        // If no argument matches, the name is encoded back from the parser's text instead, so the
        // result has as many names as positionals.
        raw.emplace_back(next < argc ? std::string(argv[next++]) : QFile::encodeName(positional).toStdString());
    }
    return raw;
}

// "/tmp" and "maze" give "/tmp/maze", and "/" and "maze" give "/maze". Parts such as ".." are kept
// as typed. An empty name would come out as the directory itself, so ParseCommandLine refuses it
// first.
std::string Absolute(const std::string& name, LPCSTR startDirectory)
{
    // With no starting directory known the name stays relative to the
    // current one, which is where it was meant.
    if ((!name.empty() && name.front() == '/') || startDirectory == nullptr || *startDirectory == '\0')
        return name;
    std::string path = startDirectory;
    if (path.back() != '/')
        path += '/';
    return path + name;
}

}  // namespace

// The checks run in a fixed order: a parse error, then help, then version, then the file names. So
// an unknown option is refused even beside --help, while --help is answered even if a file name is
// empty. The status is 2 for a refused command line and 0 otherwise.
CommandLineOutcome ParseCommandLine(int argc, const char* const* argv, LPCSTR startDirectory,
                                    const ProgramDescription& program)
{
    fileArguments.clear();
    // Counts the arguments ahead of "--", or all of them if there is none. In "prog -style x --
    // -sync" it is 3, which leaves out -sync, a file name there and not an option.
    int windowSystemArgc = 0;
    while (windowSystemArgc < argc && std::strcmp(argv[windowSystemArgc], "--") != 0)
        ++windowSystemArgc;

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    // The parser takes the first entry for the program's name and expects it to be there, even
    // when argc is 0.
    if (arguments.isEmpty())
        arguments << QString::fromLocal8Bit(program.name);

    QCommandLineParser parser;
    // The window system's options are long names with a single dash, so -platform has to be read
    // as one name and not as a row of letters. It also means that -vh is the name "vh", not v and
    // h together.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    const std::vector<QCommandLineOption> programOptions = AddProgramOptions(parser, program);
    AddWindowSystemOptions(parser);

    // Unlike process(), parse() neither prints nor ends the program, so the error can be handed
    // back in the outcome.
    if (!parser.parse(arguments))
        return {false, 2, "", UsageError(program, parser.errorText().toLocal8Bit().toStdString()), windowSystemArgc};
    if (parser.isSet(help)) {
        std::vector<QCommandLineOption> listed = {help, version};
        listed.insert(listed.end(), programOptions.begin(), programOptions.end());
        return {false, 0, UsageText(listed, program), "", windowSystemArgc};
    }
    if (parser.isSet(version))
        return {false, 0, std::string(program.name) + " " + program.version + "\n", "", windowSystemArgc};

    const std::vector<std::string> files = RawPositionals(parser.positionalArguments(), argc, argv);
    for (const std::string& name : files) {
        if (name.empty()) {
            // Drops the names added before the empty one, so a refused command line leaves no
            // files behind.
            fileArguments.clear();
            return {false, 2, "", UsageError(program, "A file name cannot be empty."), windowSystemArgc};
        }
        fileArguments.push_back(Absolute(name, startDirectory));
    }
    // The outcome carries the names as they were typed, while fileArguments holds them made
    // absolute.
    return {true, 0, "", "", windowSystemArgc, GivenProgramOptions(parser, programOptions), files};
}

// The complaint is put in as it stands, so it brings its own full stop but no newline.
std::string UsageError(const ProgramDescription& program, const std::string& complaint)
{
    const std::string name = program.name;
    return name + ": " + complaint + "\nTry '" + name + " --help' for more information.\n";
}

// Fills each line with as many words as fit. Runs of spaces shrink to one, a newline in the text
// stays a line break, and two in a row leave a blank line. Width counts bytes, and a word longer
// than it stands uncut on its own line. Empty text gives an empty string.
std::string WrapText(const std::string& text, size_t width)
{
    std::string wrapped, line, word;
    auto endLine = [&] {
        wrapped += line + "\n";
        line.clear();
    };
    auto addWord = [&] {
        if (word.empty())
            return;
        // The 1 is the space between the words: with "hello" on the line, "there" needs 5 + 1 + 5
        // = 11, so it fits a width of 11 but not of 10.
        if (!line.empty() && line.size() + 1 + word.size() > width)
            endLine();
        line += (line.empty() ? "" : " ") + word;
        word.clear();
    };
    for (const char c : text) {
        if (c == '\n') {
            // The pending word has to go in before the line ends, or it would slip to the line
            // below.
            addWord();
            endLine();
        } else if (c == ' ') {
            addWord();
        } else {
            word += c;
        }
    }
    addWord();
    // Text that ended in a newline has had its last line ended already; a second call would add a
    // blank one.
    if (!line.empty())
        endLine();
    return wrapped;
}

int GetFileArgumentCount()
{
    return static_cast<int>(fileArguments.size());
}

// Gives null for an index out of range. The pointer leads into fileArguments, so it holds only
// until the next ParseCommandLine.
LPCSTR GetFileArgument(int index)
{
    if (index < 0 || index >= GetFileArgumentCount())
        return nullptr;
    return fileArguments[static_cast<size_t>(index)].c_str();
}
