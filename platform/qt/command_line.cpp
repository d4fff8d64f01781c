// Reading the command line with Qt's parser, which needs no application
// object, so that it runs before the window system is up.
#include "platform/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFile>
#include <QStringList>

#include <cstring>
#include <vector>

namespace {

// Holds the files of the last command line that ParseCommandLine accepted, made absolute where a
// start directory was known. GetFileArgument hands out pointers into these strings, so they stay
// valid only until the next parse.
std::vector<std::string> fileArguments;

// The window system reads these itself when it starts; they are accepted here
// so that they are neither refused nor taken for files.
void AddWindowSystemOptions(QCommandLineParser& parser)
{
    // These must be declared as taking a value, or the argument after one would be left over as a
    // file: in "-style fusion", "fusion" has to go with the option.
    const char* const withValue[] = {"platform", "platformpluginpath", "platformtheme", "plugin",
                                     "display", "geometry", "qwindowgeometry", "qwindowicon",
                                     "qwindowtitle", "title", "style", "stylesheet", "session"};
    const char* const flags[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};
    for (const char* name : withValue) {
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

// The parser's help begins with a usage line naming "<executable_name>" when
// there is no application object; the program's own name goes there.
std::string UsageText(const QCommandLineParser& parser, const ProgramDescription& program)
{
    QString help = parser.helpText();
    const qsizetype endOfFirstLine = help.indexOf(QLatin1Char('\n'));
    help.remove(0, endOfFirstLine < 0 ? help.size() : endOfFirstLine + 1);
    const QString usage = QStringLiteral("Usage: %1 [options] [FILE...]\n").arg(QString::fromLocal8Bit(program.name));
    return (usage + help).toLocal8Bit().toStdString();
}

// The file names exactly as the system gave them: the parser works on text,
// and a name that is not valid text would not survive the way back.
std::vector<std::string> RawPositionals(const QStringList& positionals, int argc, const char* const* argv)
{
    std::vector<std::string> raw;
    // Starts after the program's own name. The positionals keep the order of argv, so one pass
    // forward finds them all.
    int next = 1;
    for (const QString& positional : positionals) {
        while (next < argc && QFile::decodeName(argv[next]) != positional)
            ++next;
        // Stepping past the match lets a file named twice match two separate arguments. If nothing
        // matches, the parser's text is encoded again instead.
        raw.emplace_back(next < argc ? std::string(argv[next++]) : QFile::encodeName(positional).toStdString());
    }
    return raw;
}

std::string Absolute(const std::string& name, LPCSTR startDirectory)
{
    // With no starting directory known the name stays relative to the
    // current one, which is where it was meant.
    if ((!name.empty() && name.front() == '/') || startDirectory == nullptr || *startDirectory == '\0')
        return name;
    std::string path = startDirectory;
    // A start directory of "/" gives "/a.maz" and "/mazes" gives "/mazes/a.maz", with no doubled
    // slash.
    if (path.back() != '/')
        path += '/';
    return path + name;
}

}  // namespace

CommandLineOutcome ParseCommandLine(int argc, const char* const* argv, LPCSTR startDirectory,
                                    const ProgramDescription& program)
{
    fileArguments.clear();
    int windowSystemArgc = 0;
    while (windowSystemArgc < argc && std::strcmp(argv[windowSystemArgc], "--") != 0)
        ++windowSystemArgc;

    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    if (arguments.isEmpty())
        arguments << QString::fromLocal8Bit(program.name);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(QString::fromUtf8(program.summary));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help and exit."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Show the version and exit."));
    parser.addOption(help);
    parser.addOption(version);
    AddWindowSystemOptions(parser);
    parser.addPositionalArgument(QStringLiteral("FILE"), QString::fromUtf8(program.fileHelp), QStringLiteral("[FILE...]"));

    if (!parser.parse(arguments)) {
        const std::string name = program.name;
        return {false, 2, "",
                name + ": " + parser.errorText().toLocal8Bit().toStdString() + "\nTry '" + name +
                    " --help' for more information.\n",
                windowSystemArgc};
    }
    if (parser.isSet(help))
        return {false, 0, UsageText(parser, program), "", windowSystemArgc};
    if (parser.isSet(version))
        return {false, 0, std::string(program.name) + " " + program.version + "\n", "", windowSystemArgc};

    for (const std::string& name : RawPositionals(parser.positionalArguments(), argc, argv))
        fileArguments.push_back(Absolute(name, startDirectory));
    return {true, 0, "", "", windowSystemArgc};
}

int GetFileArgumentCount()
{
    return static_cast<int>(fileArguments.size());
}

// Returns nullptr for an index out of range. The string belongs to fileArguments and must not be
// freed.
LPCSTR GetFileArgument(int index)
{
    if (index < 0 || index >= GetFileArgumentCount())
        return nullptr;
    return fileArguments[static_cast<size_t>(index)].c_str();
}
