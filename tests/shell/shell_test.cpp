// The program's windows and commands, run through Vexo's own application
// object: captions, the mazes the windows hold, the files written, and the
// texts of the dialogs and message boxes.
#include "shell_fixture.h"

#include "framework/tmdiframe.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>

namespace {

// Nobody can create a folder under /proc, not even root, so saving here fails whatever rights the
// tests run with. Nothing can be found there to open either.
const char* const Unwritable = "/proc/vexo-no-such-folder/lost.maz";

}  // namespace

// ---- Making windows ---------------------------------------------------------------

class ChildOfLength : public ShellTest, public ::testing::WithParamInterface<int16_t> {};

TEST_P(ChildOfLength, IsBlankWithinTenToThirtyAndKeepsTheBuiltInMazeOutside)
{
    const int16_t length = GetParam();
    // Built directly, with no parent and without RunVexo, so the checks see only what the
    // constructor sets up.
    TMyMDIChild child(nullptr, length);
    EXPECT_STREQ(child.Title, "oldmaze.maz");
    const bool inRange = length >= 10 && length <= 30;
    EXPECT_EQ(Rows(child.maz), inRange ? Blank(length) : BuiltIn());
}

// 10 and 30 are the ends of the accepted range, and 9 and 31 lie just outside it. Length 15 gives
// a blank maze with row 7 open at both ends, while 31 gives the ten built-in rows.
INSTANTIATE_TEST_SUITE_P(Lengths, ChildOfLength, ::testing::Values(10, 15, 30, 9, 31, 0));

TEST_F(ShellTest, StartsWithFrameVexoAndTheBuiltInMazeCaptionedOldmaze)
{
    RunVexo([&] {
        EXPECT_STREQ(Frame()->Title, "Vexo");
        // A failed ASSERT leaves only this lambda. RunVexo then still chooses File > Exit, so the
        // program ends in order.
        ASSERT_EQ(Children().size(), 1u);
        EXPECT_STREQ(Active()->Title, "oldmaze.maz");
        EXPECT_STREQ(Active()->maz.GetName(), "oldmaze.maz");
        EXPECT_EQ(Rows(Active()->maz), BuiltIn());
    });
}

TEST_F(ShellTest, WinMainEndsWithZeroAfterFileExit)
{
    // WinMain makes its own application object, so `app` stays empty and Frame() and Choose cannot
    // be used. The step is queued beforehand because WinMain does not return until the loop has
    // ended.
    Soon([] {
        TWindow* frame = GetApplicationObject()->MainWindow;
        const MSG exit{frame->HWindow, WM_COMMAND, static_cast<WPARAM>(CM_MENUEXIT), 0, 0, {0, 0}};
        DispatchMessage(&exit);
    });
    static char noCommandLine[] = "";
    EXPECT_EQ(WinMain(nullptr, nullptr, noCommandLine, SW_SHOWNORMAL), 0);
}

TEST_F(ShellTest, CreateChildMakesABlankTwentyBlockMazeCaptionedOldmaze)
{
    RunVexo([&] {
        Choose(CM_CREATECHILD);
        ASSERT_EQ(Children().size(), 2u);
        EXPECT_STREQ(Active()->Title, "oldmaze.maz");
        // Blank(20) has row 10 open at both ends and wall everywhere else.
        EXPECT_EQ(Rows(Active()->maz), Blank(20));
    });
}

// ---- File > New... -------------------------------------------------------------------

struct NewCase {
    const char* typed;
    int blocks;  // 0: refused
};

// GoogleTest finds this overload by the parameter's type and uses it to describe the case in its
// output.
void PrintTo(const NewCase& c, std::ostream* out) { *out << "typed \"" << c.typed << '"'; }

class FileNew : public ShellTest, public ::testing::WithParamInterface<NewCase> {};

TEST_P(FileNew, MakesABlankNewmazeOrSaysInvalidNumberOfBlocks)
{
    const NewCase& c = GetParam();
    std::string shown;
    // Steps are queued before the program runs, in the order in which their windows will come up.
    // `shown` is filled during Choose, so it is declared outside the body.
    driver.Type("New", c.typed, &shown);
    // Queued only for a refused entry: a step left over would fail the test in TearDown.
    if (c.blocks == 0)
        driver.AnswerBox();
    RunVexo([&] {
        Choose(CM_MENUNEW);
        EXPECT_EQ(shown, "20");
        if (c.blocks == 0) {
            ASSERT_EQ(driver.boxes.size(), 1u);
            EXPECT_EQ(driver.boxes[0].caption, "New - Error");
            EXPECT_EQ(driver.boxes[0].text, "Invalid number of blocks");
            EXPECT_EQ(driver.boxes[0].buttons.size(), 1u);
            EXPECT_EQ(Children().size(), 1u);
            // This leaves the body and not the test; RunVexo goes on to close the program.
            return;
        }
        EXPECT_TRUE(driver.boxes.empty());
        ASSERT_EQ(Children().size(), 2u);
        EXPECT_STREQ(Active()->Title, "newmaze.maz");
        EXPECT_EQ(Rows(Active()->maz), Blank(c.blocks));
    });
}

// Leading digits count and what follows is ignored: "12a" makes 12 blocks and " 15" makes 15.
// "abc" and "" hold no number and are refused, as are 9 and 31 on either side of the accepted ends
// 10 and 30.
INSTANTIATE_TEST_SUITE_P(Entries, FileNew,
                         ::testing::Values(NewCase{"15", 15}, NewCase{"10", 10}, NewCase{"30", 30},
                                           NewCase{" 15", 15}, NewCase{"12a", 12}, NewCase{"abc", 0},
                                           NewCase{"9", 0}, NewCase{"31", 0}, NewCase{"-5", 0},
                                           NewCase{"", 0}));

TEST_F(ShellTest, CancelInAnyDialogChangesNothing)
{
    // The five steps stand in the same order as the commands in the loop below, since each dialog
    // takes the step at the front of the queue.
    driver.Cancel("New");
    driver.Cancel("File Open");
    driver.Cancel("File Save As");
    driver.Cancel("Steps");
    driver.Cancel("Size");
    RunVexo([&] {
        for (UINT command : {CM_MENUNEW, CM_MENUOPEN, CM_MENUSAVEAS, CM_MENUSTEP, CM_MENUSIZE})
            Choose(command);
        ASSERT_EQ(Children().size(), 1u);
        EXPECT_STREQ(Active()->Title, "oldmaze.maz");
        // 1 step and size 20 are the values a maze starts with, so neither dialog changed
        // anything.
        EXPECT_EQ(Active()->maz.GetSteps(), 1);
        EXPECT_EQ(Active()->maz.GetSize(), 20);
        EXPECT_TRUE(driver.boxes.empty());
    });
    // Looked at after the program has ended, so a file written on the way out would be found too.
    EXPECT_FALSE(std::filesystem::exists(Scratch("oldmaze.maz")));
}

// ---- Maze > Iterations... and Size... ------------------------------------------------

struct StepsCase {
    const char* typed;
    // The value expected afterwards; for a refused entry that is 1, the one the maze started with.
    int32_t steps;
    bool refused;
};

void PrintTo(const StepsCase& c, std::ostream* out) { *out << "typed \"" << c.typed << '"'; }

class MazeIterations : public ShellTest, public ::testing::WithParamInterface<StepsCase> {};

TEST_P(MazeIterations, SetsOneToNinetyNineOrSaysNoChangeMade)
{
    const StepsCase& c = GetParam();
    std::string shown;
    driver.Type("Steps", c.typed, &shown);
    if (c.refused)
        driver.AnswerBox();
    RunVexo([&] {
        Choose(CM_MENUSTEP);
        EXPECT_EQ(shown, "1");
        // The box has been answered inside Choose, so the setting is already final here.
        EXPECT_EQ(Active()->maz.GetSteps(), c.steps);
        if (c.refused) {
            ASSERT_EQ(driver.boxes.size(), 1u);
            EXPECT_EQ(driver.boxes[0].caption, "Invalid entry.");
            EXPECT_EQ(driver.boxes[0].text, "No change made.");
            EXPECT_EQ(driver.boxes[0].buttons.size(), 1u);
        } else {
            EXPECT_TRUE(driver.boxes.empty());
        }
    });
}

// "99" is the upper end and "0" and "100" lie just outside. "7x" counts as 7, while "" and "ab"
// hold no number and are refused with the value left at 1.
INSTANTIATE_TEST_SUITE_P(Entries, MazeIterations,
                         ::testing::Values(StepsCase{"5", 5, false}, StepsCase{"99", 99, false},
                                           StepsCase{"7x", 7, false}, StepsCase{"0", 1, true},
                                           StepsCase{"-1", 1, true}, StepsCase{"100", 1, true},
                                           StepsCase{"", 1, true}, StepsCase{"ab", 1, true}));

TEST_F(ShellTest, IterationsDialogOpensWithTheCurrentValue)
{
    std::string second;
    driver.Type("Steps", "42");
    // The first dialog sets 42, which the second must show before its 3 replaces it.
    driver.Type("Steps", "3", &second);
    RunVexo([&] {
        Choose(CM_MENUSTEP);
        Choose(CM_MENUSTEP);
        EXPECT_EQ(second, "42");
        EXPECT_EQ(Active()->maz.GetSteps(), 3);
    });
}

struct SizeCase {
    const char* typed;
    // The size expected afterwards, which differs from the typed number when that is below 4.
    int16_t size;
};

void PrintTo(const SizeCase& c, std::ostream* out) { *out << "typed \"" << c.typed << '"'; }

class MazeSize : public ShellTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(MazeSize, SetsTheBlockSizeOfAtLeastFour)
{
    const SizeCase& c = GetParam();
    std::string shown;
    driver.Type("Size", c.typed, &shown);
    RunVexo([&] {
        Choose(CM_MENUSIZE);
        EXPECT_EQ(shown, "20");
        EXPECT_EQ(Active()->maz.GetSize(), c.size);
        EXPECT_TRUE(driver.boxes.empty());
    });
}

// Nothing is refused here: "2" is raised to 4, and entries without a number, "" and "x", end at 4
// too. "999" is taken as it is, where the steps dialog would refuse it.
INSTANTIATE_TEST_SUITE_P(Entries, MazeSize,
                         ::testing::Values(SizeCase{"2", 4}, SizeCase{"", 4}, SizeCase{"999", 999},
                                           SizeCase{"35", 35}, SizeCase{"x", 4}));

// ---- Restore and Random ------------------------------------------------------------------

TEST_F(ShellTest, RandomKeepsNameAndSettingsAndRestoreReturnsToIt)
{
    RunVexo([&] {
        // Kept once for the whole body, as Random and Restore are to change this window's maze and
        // open no other.
        TMyMDIChild* child = Active();
        Choose(CM_MENURAND);
        const std::vector<std::string> random = Rows(child->maz);
        EXPECT_NE(random, BuiltIn());
        // When the first and the last '0' are at the same place, there is no second opening in
        // that row.
        EXPECT_EQ(random.front().find('0'), random.front().rfind('0')) << "one opening at the top";
        EXPECT_EQ(random.back().find('0'), random.back().rfind('0')) << "one opening at the bottom";
        EXPECT_STREQ(child->Title, "oldmaze.maz");
        Choose(CM_MENURESTORE);
        // Restore goes back to the random maze and not to the built-in one, so Random has also
        // replaced the state that Restore returns to.
        EXPECT_EQ(Rows(child->maz), random);
    });
}

// ---- Saving ---------------------------------------------------------------------------------

TEST_F(ShellTest, SaveAsWritesTheMazeAndRenamesTheWindowAndSaveWritesItAgain)
{
    const std::string path = Scratch("mine.maz");
    std::string shown;
    driver.Type("File Save As", path, &shown);
    RunVexo([&] {
        Choose(CM_MENUSAVEAS);
        EXPECT_EQ(shown, "oldmaze.maz");
        EXPECT_EQ(FileBytes(path), MazeFile(BuiltIn()));
        EXPECT_EQ(std::string(Active()->Title), path);
        EXPECT_EQ(std::string(Active()->maz.GetName()), path);

        // With the file gone, the bytes found below can only come from Save and not from the
        // earlier Save As.
        std::remove(path.c_str());
        Choose(CM_MENUSAVE);
        EXPECT_EQ(FileBytes(path), MazeFile(BuiltIn()));
        EXPECT_TRUE(driver.boxes.empty());
    });
}

TEST_F(ShellTest, SaveWritesOldmazeInTheCurrentDirectory)
{
    RunVexo([&] { Choose(CM_MENUSAVE); });
    // The maze's name has no folder, so it is saved in the current directory, which SetUp made the
    // scratch directory.
    EXPECT_EQ(FileBytes(Scratch("oldmaze.maz")), MazeFile(BuiltIn()));
}

TEST_F(ShellTest, FailedSaveAsNamesTheFileAndTheReasonAndKeepsTheOldName)
{
    driver.Type("File Save As", Unwritable);
    driver.AnswerBox();
    RunVexo([&] {
        Choose(CM_MENUSAVEAS);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Save As - Error");
        // Only the start is compared, because the reason after it is the system's own wording.
        EXPECT_TRUE(StartsWith(driver.boxes[0].text, "Could not save " + std::string(Unwritable) + ": "))
            << driver.boxes[0].text;
        // Longer than the fixed words with a full stop added, so some reason must stand between
        // the colon and the end.
        EXPECT_GT(driver.boxes[0].text.size(), ("Could not save " + std::string(Unwritable) + ": .").size());
        EXPECT_EQ(driver.boxes[0].buttons.size(), 1u);
        EXPECT_STREQ(Active()->Title, "oldmaze.maz");
        EXPECT_STREQ(Active()->maz.GetName(), "oldmaze.maz");
    });
}

// Save As onto another file that is there asks, in a box of the window:
// No writes nothing and keeps the name; Yes replaces it. Save As onto the
// window's own file, under any spelling of its name, does not ask.
TEST_F(ShellTest, SaveAsOntoAnotherExistingFileAsksBeforeReplacingIt)
{
    const std::string other = Scratch("other.maz");
    ASSERT_TRUE(testsupport::WriteFile(other, "keep me"));

    // Three Save As commands take five steps: the first two are each followed by the question, and
    // the third, onto the window's own file, is not. A question there would find no step and be
    // counted as unexpected.
    driver.Type("File Save As", other);
    driver.AnswerBox(Answer::No);
    driver.Type("File Save As", other);
    driver.AnswerBox(Answer::Yes);
    driver.Type("File Save As", Scratch("./other.maz"));
    RunVexo([&] {
        Choose(CM_MENUSAVEAS);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Save As");
        EXPECT_EQ(driver.boxes[0].text, other + " already exists. Replace it?");
        EXPECT_EQ(driver.boxes[0].buttons.size(), 2u);
        // Checked before the second Save As, whose Yes replaces these bytes.
        EXPECT_EQ(FileBytes(other), std::string("keep me")) << "No writes nothing";
        EXPECT_STREQ(Active()->Title, "oldmaze.maz");
        EXPECT_STREQ(Active()->maz.GetName(), "oldmaze.maz");

        Choose(CM_MENUSAVEAS);
        ASSERT_EQ(driver.boxes.size(), 2u);
        EXPECT_EQ(FileBytes(other), MazeFile(BuiltIn()));
        EXPECT_EQ(std::string(Active()->Title), other);

        Choose(CM_MENUSAVEAS);
        // Still the two boxes from before, so the third save raised none.
        EXPECT_EQ(driver.boxes.size(), 2u) << "its own file under another spelling";
        EXPECT_EQ(driver.pending(), 0);
    });
}

// A FIFO is not read (which would wait for a writer): the window shows the
// blank maze under its name and the box names it.
TEST_F(ShellTest, OpenOfAFifoSaysItIsNotARegularFileAndShowsTheBlankMaze)
{
    const std::string fifo = Scratch("pipe.maz");
    // Opening a FIFO for reading normally blocks until something opens it for writing. Nothing
    // here does, so a plain open would hang the test.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    driver.Type("File Open", fifo);
    driver.AnswerBox();
    RunVexo([&] {
        Choose(CM_MENUOPEN);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Open - Error");
        EXPECT_EQ(driver.boxes[0].text, "Could not read " + fifo + ": Is a FIFO, not a regular file.");
        EXPECT_EQ(std::string(Active()->Title), fifo);
        // The blank maze has 10 blocks here, not the 20 that Create Child gives.
        EXPECT_EQ(Rows(Active()->maz), Blank(10));
    });
}

// Open of a name that does not exist starts a new named maze without a word;
// saving it where no file can be made says so.
TEST_F(ShellTest, OpenOfAMissingNameGivesABlankMazeAndItsFailedSaveSaysWhy)
{
    driver.Type("File Open", Unwritable);
    // This answer is for the failed save. The check right after Open shows that opening did not
    // use it.
    driver.AnswerBox();
    RunVexo([&] {
        Choose(CM_MENUOPEN);
        EXPECT_TRUE(driver.boxes.empty());
        ASSERT_EQ(Children().size(), 2u);
        EXPECT_STREQ(Active()->Title, Unwritable);
        EXPECT_EQ(Rows(Active()->maz), Blank(10));

        Choose(CM_MENUSAVE);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Save - Error");
        EXPECT_TRUE(StartsWith(driver.boxes[0].text, "Could not save " + std::string(Unwritable) + ": "))
            << driver.boxes[0].text;
        EXPECT_STREQ(Active()->Title, Unwritable);
    });
}

// ---- Opening ----------------------------------------------------------------------------------

TEST_F(ShellTest, OpenShowsTheFileUnderItsFullPath)
{
    const std::string path = Scratch("kept.maz");
    std::vector<std::string> rows = BuiltIn();
    // The built-in maze has '0' in this cell. Changing it makes the file's maze differ, so the
    // comparison at the end passes only if the file was really read.
    rows[1][1] = '1';
    ASSERT_TRUE(testsupport::WriteFile(path, MazeFile(rows)));
    std::string shown;
    driver.Type("File Open", path, &shown);
    RunVexo([&] {
        Choose(CM_MENUOPEN);
        // The field starts with the pattern and not with a file name, unlike Save As, which offers
        // the maze's current name.
        EXPECT_EQ(shown, "*.maz");
        EXPECT_TRUE(driver.boxes.empty());
        ASSERT_EQ(Children().size(), 2u);
        EXPECT_EQ(std::string(Active()->Title), path);
        EXPECT_EQ(Rows(Active()->maz), rows);
    });
}

TEST_F(ShellTest, OpenOfAMalformedFileShowsTheWindowThenSaysWhatAndWhere)
{
    const std::string path = Scratch("broken.maz");
    ASSERT_TRUE(testsupport::WriteFile(path, "10\r\n1 0 1 x 1\r\n"));
    driver.Type("File Open", path);
    driver.AnswerBox();
    RunVexo([&] {
        Choose(CM_MENUOPEN);
        ASSERT_EQ(Children().size(), 2u);
        EXPECT_EQ(std::string(Active()->Title), path);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Open - Error");
        EXPECT_TRUE(Contains(driver.boxes[0].text, path)) << driver.boxes[0].text;
        EXPECT_TRUE(Contains(driver.boxes[0].text, "line 2")) << driver.boxes[0].text;
        EXPECT_EQ(driver.boxes[0].buttons.size(), 1u);
    });
}

// ---- Help, About, and commands with no maze window ----------------------------------------------

TEST_F(ShellTest, AboutShowsNameVersionAuthorAndContact)
{
    driver.AnswerBox();
    RunVexo([&] {
        Choose(CM_MENUABOUT);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "About Vexo");
        const std::vector<std::string> lines = Split(driver.boxes[0].text, '\n');
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "Vexo");
        // VEXO_VERSION must be a string literal, since it is joined to the words before it at
        // compile time.
        EXPECT_EQ(lines[1], "Version " VEXO_VERSION);
        // The name may stand on any line but must fill it, whereas the contact text below may be
        // part of a longer line.
        EXPECT_NE(std::find(lines.begin(), lines.end(), "The Vexo developers"), lines.end());
        EXPECT_TRUE(Contains(driver.boxes[0].text, "report problems"));
        EXPECT_EQ(driver.boxes[0].buttons.size(), 1u);
    });
}

TEST_F(ShellTest, MazeCommandsDoNothingWithNoMazeWindowOpen)
{
    RunVexo([&] {
        Choose(CM_CLOSECHILDREN);
        ASSERT_TRUE(Children().empty());
        // No step is queued, so none of these commands may bring up a dialog, not even those that
        // open one when a maze window is there.
        for (UINT command : {CM_MENUSAVE, CM_MENUSAVEAS, CM_MENUSTEP, CM_MENUSIZE, CM_MENURESTORE, CM_MENURAND})
            Choose(command);
        EXPECT_TRUE(driver.boxes.empty());
    });
    // This is the file that Save would write for the first maze window, so its absence shows that
    // Save had nothing to act on.
    EXPECT_FALSE(std::filesystem::exists(Scratch("oldmaze.maz")));
}
