// What the command line gives the program: the files to open, made absolute
// against the starting directory, or the usage, the version or a complaint
// to print before exiting.
#include "platform/host/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The texts and the version are the test's own, so the expected output below can be spelled out
// exactly.
const ProgramDescription Program = {"vexo", "A maze workshop.", "A maze file (.maz) to open.", "9.8.7"};

struct CommandLineCase {
    const char* name;
    std::vector<std::string> arguments;  // after the program's name
    bool carryOn;
    // Compared only when carryOn is false.
    int exitCode;
    std::vector<std::string> files;
    // Pieces that must each occur somewhere in the output. An empty list means that nothing at all
    // may be printed.
    std::vector<std::string> inStandardOutput;
    std::string standardError;
    // How many leading arguments, the program's name included, are left for the window system.
    // With a.maz before "--" it is 2, for vexo and a.maz, so nothing from "--" on is taken for an
    // option.
    int windowSystemArgc = 0;  // 0: all of them
};

std::string Refused(const std::string& complaint)
{
    return "vexo: " + complaint + "\nTry 'vexo --help' for more information.\n";
}

// Some rules are easy to miss here. Names are joined to the directory without tidying, so
// ../up.maz becomes /start/../up.maz. The byte e9 is not valid UTF-8 on its own and must come
// through unaltered. The word after -platform is its value, not a file, while -reverse takes none
// and becomes a file name after "--". A missing value is reported ahead of an unknown option, and
// several unknown options share one complaint.
const CommandLineCase Cases[] = {
    {"NoArguments", {}, true, 0, {}, {}, ""},
    {"FilesBecomeAbsoluteKeepingDotDot",
     {"a.maz", "b b.maz", "/elsewhere/c.maz", "../up.maz", "sub/./d.maz"},
     true, 0,
     {"/start/a.maz", "/start/b b.maz", "/elsewhere/c.maz", "/start/../up.maz", "/start/sub/./d.maz"}, {}, ""},
    {"NameThatIsNotValidTextKeepsItsBytes", {"caf\xe9.maz"}, true, 0, {"/start/caf\xe9.maz"}, {}, ""},
    {"DashDashThenANameStartingWithADash", {"a.maz", "--", "-dash.maz", "--help", "-reverse"}, true, 0,
     {"/start/a.maz", "/start/-dash.maz", "/start/--help", "/start/-reverse"}, {}, "", 2},
    {"WindowSystemOptionsAreNotFiles", {"-platform", "offscreen", "a.maz", "--style=fusion", "-reverse"}, true, 0,
     {"/start/a.maz"}, {}, ""},
    {"Help", {"--help"}, false, 0, {},
     {"Usage: vexo [options] [FILE...]\n", "A maze workshop.", "-h, --help", "-v, --version", "FILE",
      "A maze file (.maz) to open."}, ""},
    {"ShortHelpWinsOverFiles", {"a.maz", "-h"}, false, 0, {}, {"Usage: vexo [options] [FILE...]\n"}, ""},
    {"Version", {"--version"}, false, 0, {}, {"vexo 9.8.7\n"}, ""},
    {"ShortVersion", {"-v"}, false, 0, {}, {"vexo 9.8.7\n"}, ""},
    {"UnknownOption", {"a.maz", "--bogus"}, false, 2, {}, {}, Refused("Unknown option '--bogus'.")},
    {"UnknownSingleDashOptionNamedWithItsDash", {"-bogus=1"}, false, 2, {}, {}, Refused("Unknown option '-bogus'.")},
    {"EveryUnknownOptionNamed", {"--bogus", "a.maz", "-x"}, false, 2, {}, {},
     Refused("Unknown options: --bogus, -x.")},
    {"AFlagGivenAValue", {"--help=yes"}, false, 2, {}, {}, Refused("Unexpected value after '--help'.")},
    {"AWordWithOneDashIsTheLongOption", {"-help"}, false, 0, {}, {"Usage: vexo [options] [FILE...]\n"}, ""},
    {"WindowSystemOptionWithoutItsValue", {"-platform"}, false, 2, {}, {},
     Refused("Missing value after '-platform'.")},
    {"AMissingValueBeforeAnUnknownOption", {"--bogus", "--platform"}, false, 2, {}, {},
     Refused("Missing value after '--platform'.")},
    {"AnEmptyFileName", {"a.maz", ""}, false, 2, {}, {}, Refused("A file name cannot be empty.")},
    {"AnEmptyNameAfterDashDash", {"--", ""}, false, 2, {}, {}, Refused("A file name cannot be empty."), 1},
};

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {
protected:
    // The file list outlives the call that filled it, so reading a bare program name empties it
    // for whatever test runs next in this process.
    void TearDown() override
    {
        const char* const alone[] = {"vexo"};
        ParseCommandLine(1, alone, "/", Program);
    }
};

// Copies the names out, as the next reading replaces the list. The loop stays below the count
// because GetFileArgument gives null beyond it, which a string cannot be built from.
std::vector<std::string> KeptFiles()
{
    std::vector<std::string> files;
    for (int i = 0; i < GetFileArgumentCount(); ++i)
        files.emplace_back(GetFileArgument(i));
    return files;
}

}  // namespace

TEST_P(CommandLine, GivesTheseFilesOrTheseTexts)
{
    const CommandLineCase& c = GetParam();
    // A list left from before must not survive a new reading.
    const char* const earlier[] = {"vexo", "left-over.maz"};
    ParseCommandLine(2, earlier, "/start", Program);

    // The pointers lead into the case's own strings, which outlive the call. No null follows the
    // last one, so the parser has to go by the count.
    std::vector<const char*> argv = {"vexo"};
    for (const std::string& argument : c.arguments)
        argv.push_back(argument.c_str());
    const CommandLineOutcome outcome = ParseCommandLine(static_cast<int>(argv.size()), argv.data(), "/start", Program);

    EXPECT_EQ(outcome.carryOn, c.carryOn);
    if (!c.carryOn) {
        EXPECT_EQ(outcome.exitCode, c.exitCode);
    }
    // A command line that ends the program keeps no files either: a.maz with -h expects an empty
    // list, not a.maz and not the left-over.
    EXPECT_EQ(KeptFiles(), c.files);
    if (c.inStandardOutput.empty()) {
        EXPECT_EQ(outcome.standardOutput, "");
    }
    for (const std::string& part : c.inStandardOutput)
        EXPECT_NE(outcome.standardOutput.find(part), std::string::npos) << outcome.standardOutput;
    EXPECT_EQ(outcome.standardError, c.standardError);
    // For a case that leaves the field at 0 the whole of argv is expected, which is 1 for
    // NoArguments.
    EXPECT_EQ(outcome.windowSystemArgc, c.windowSystemArgc != 0 ? c.windowSystemArgc : static_cast<int>(argv.size()));
}

// The case's name becomes part of the test's name, so it must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLine, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

TEST(CommandLineFiles, StartingDirectoryWithASlashOrUnknown)
{
    const char* const argv[] = {"vexo", "a.maz"};
    // A directory that already ends in a slash must not get a second one: /a.maz, not //a.maz.
    ParseCommandLine(2, argv, "/", Program);
    EXPECT_EQ(KeptFiles(), std::vector<std::string>{"/a.maz"});
    // With no directory to build on, the name stays relative as it was typed.
    ParseCommandLine(2, argv, "", Program);
    EXPECT_EQ(KeptFiles(), std::vector<std::string>{"a.maz"});
    // One file is held, so 0 is the only valid index. The places just past both ends must give
    // null.
    EXPECT_EQ(GetFileArgument(1), nullptr);
    EXPECT_EQ(GetFileArgument(-1), nullptr);
}

// The program's own options come back as given, in order, values and all,
// beside the files; the usage lists them.
TEST(CommandLineOptions, ComeBackInTheOrderGivenWithTheirValues)
{
    // "o,output" gives a short and a long spelling of one option, and either is reported under the
    // long name. A null in the second place marks a flag that takes no value.
    const ProgramOption options[] = {{"o,output", "OUT", "Where it goes."}, {"grow", "PASSES", "How much."},
                                     {"svg", nullptr, "As SVG."}};
    ProgramDescription program = Program;
    program.options = options;
    program.optionCount = 3;
    // The first "-" is the value of -o, while the one after --output=b.maz stands alone and is a
    // file. A value may be joined to the short letter, with or without an equals sign, so -oc.maz
    // gives c.maz and -o=d.maz gives d.maz. After -grow, -1 is a value although it starts with a
    // dash, and -output with one dash is still the long option.
    const char* const argv[] = {"vexo", "--grow", "3", "a.maz", "-o", "-", "--svg", "--output=b.maz", "-",
                                "-o-", "-oc.maz", "-o=d.maz", "-grow", "-1", "-output", "e.maz"};
    const CommandLineOutcome outcome = ParseCommandLine(16, argv, "/start", program);
    ASSERT_TRUE(outcome.carryOn) << outcome.standardError;
    std::vector<std::string> given;
    for (const GivenOption& option : outcome.options)
        given.push_back(option.name + "=" + option.value);
    EXPECT_EQ(given, (std::vector<std::string>{"grow=3", "output=-", "svg=", "output=b.maz", "output=-",
                                               "output=c.maz", "output=d.maz", "grow=-1", "output=e.maz"}));
    // These names stay as typed, whereas GetFileArgument gives them joined to the starting
    // directory.
    EXPECT_EQ(outcome.files, (std::vector<std::string>{"a.maz", "-"}));

    const char* const help[] = {"vexo", "--help"};
    const std::string usage = ParseCommandLine(2, help, "/start", program).standardOutput;
    // The spaces matter: the descriptions line up in one column, two spaces after "-o, --output
    // <OUT>".
    EXPECT_NE(usage.find("  -o, --output <OUT>  Where it goes.\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("  --svg               As SVG.\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("  --                  Ends the options"), std::string::npos) << usage;
}

TEST(CommandLineText, WrapsAtTheWidthBetweenWordsAndKeepsLineBreaks)
{
    // "one two" fits in 9, but "three four" is 10 characters long and has to be split.
    EXPECT_EQ(WrapText("one two three four", 9), "one two\nthree\nfour\n");
    EXPECT_EQ(WrapText("a\n\nb", 9), "a\n\nb\n");
    // A word longer than the width is kept whole on a line of its own.
    EXPECT_EQ(WrapText("unbreakableword x", 5), "unbreakableword\nx\n");
    // Empty text gives nothing, not even the line break that ends the other results.
    EXPECT_EQ(WrapText("", 5), "");
}
