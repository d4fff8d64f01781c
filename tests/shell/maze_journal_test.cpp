// Journals of unsaved mazes in the program: every completed edit is in the
// journal before the next input is taken, the journal goes when the maze is
// saved, discarded or back as its file holds it, and what an ended run left
// is offered back at the next start, each maze in a window as it was.
#include "maze_input_fixture.h"

#include "maze/maze_bytes.h"
#include "maze/maze_journal_text.h"
#include "platform/host/journal_folder.h"
#include "platform/windows/clipboard.h"
#include "shell/maze_journal.h"
#include "tests/support/test_files.h"

#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testsupport::Entries;
using testsupport::ReadFile;
using testsupport::WriteFile;

}  // namespace

// Gives each test a journal folder of its own inside the scratch folder and looks at the journals
// as files, not through the window's state. Written and ExpectJournalHolds read what the running
// program has put there, while LeaveSession and Left build what an ended run would have left, for
// the next RunVexo to find.
class MazeJournalTest : public MazeInputTest {
protected:
    // The folder must be named before a test calls RunVexo, because the program looks for left
    // journals as it starts.
    void SetUp() override
    {
        MazeInputTest::SetUp();
        root = Scratch("state/vexo");
        KeepMazeJournalsIn(root);
    }
    // The setting lies outside the fixture and would otherwise carry over into the next test.
    void TearDown() override
    {
        KeepMazeJournalsIn("");
        MazeInputTest::TearDown();
    }

    // The journals of this run's session, parsed; a journal that does not
    // parse fails the test.
    std::vector<MazeJournalEntry> Written()
    {
        std::vector<MazeJournalEntry> entries;
        // An empty name means that this run has no session folder, and so no journals.
        const std::string session = Frame()->Journals()->Folder().SessionFolder();
        if (session.empty())
            return entries;
        for (const std::string& name : Entries(session)) {
            // The lock lies in the same folder as the journals but is not one of them.
            if (name == "lock")
                continue;
            MazeJournalEntry entry;
            // A file that does not parse is reported and still counted, so the number of entries
            // stays the number of journal files.
            EXPECT_EQ(ParseMazeJournal(ReadFile(session + "/" + name), &entry), MazeJournalStatus::Read) << name;
            entries.push_back(entry);
        }
        return entries;
    }

    // The journal of the one window, which must be there and hold its maze.
    void ExpectJournalHolds(TMyMDIChild* window, const std::string& what)
    {
        // The count must be right before the first entry is used. A failed ASSERT leaves only this
        // helper, not the test that called it, which is why the messages carry what was being
        // done.
        const std::vector<MazeJournalEntry> written = Written();
        ASSERT_EQ(written.size(), 1u) << what;
        EXPECT_TRUE(written[0].cells == window->maz.Cells()) << what;
        EXPECT_EQ(written[0].name, window->maz.GetName()) << what;
        EXPECT_EQ(written[0].blockSize, window->maz.GetSize()) << what;
    }

    // A session left by a run that has ended: its folder, its lock (held by
    // nobody) and the journals given.
    void LeaveSession(const std::string& session, const std::vector<std::pair<std::string, std::string>>& files)
    {
        const std::string folder = root + "/" + session;
        // Makes the root as well when it is not there yet, since no run of the program has made
        // it.
        ASSERT_EQ(std::system(("mkdir -p '" + folder + "'").c_str()), 0);
        ASSERT_TRUE(WriteFile(folder + "/lock", ""));
        for (const auto& [name, bytes] : files)
            ASSERT_TRUE(WriteFile(folder + "/" + name, bytes));
    }

    // A journal whose values can be told from a fresh window's: block size 14 instead of 20, and 7
    // steps. The saved cells are a blank maze of the same number of blocks, so the maze counts as
    // changed until its cells are blank again.
    static MazeJournalEntry Left(const std::string& name, const std::vector<std::string>& rows)
    {
        MazeJournalEntry entry;
        entry.name = name;
        entry.hasFile = true;
        entry.blockSize = 14;
        entry.steps = 7;
        entry.cells = CellsOf(rows);
        entry.saved = CellsOf(Blank(static_cast<int>(rows.size())));
        entry.snapshot = entry.saved;
        return entry;
    }

    // Takes a square maze as rows of digits; each row needs at least as many characters as there
    // are rows. Cells beyond the maze stay zero.
    static MazeCells CellsOf(const std::vector<std::string>& rows)
    {
        MazeCells cells{};
        cells.blocks = static_cast<int16_t>(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t j = 0; j < rows.size(); ++j)
                cells.cell[i][j] = static_cast<int16_t>(rows[i][j] - '0');
        return cells;
    }

    // The journal folder, which holds one folder for each session. The kill test makes further
    // roots from this name.
    std::string root;
};

// ---- Every completed edit is in the journal ---------------------------------

enum class JournaledEdit { Click, Drag, Space, ShiftArrow, Grow, Undo, Redo, Random, Paste, Zoom };

// The names are picked by the enum's value, so they must stay in its order. A new edit needs a
// name here, a case in the switch and a place in the list of values.
void PrintTo(JournaledEdit edit, std::ostream* out)
{
    static const char* const names[] = {"click", "drag", "space", "shift_arrow", "grow",
                                        "undo",  "redo", "random", "paste",     "zoom"};
    *out << names[static_cast<int>(edit)];
}

class JournalAfterEachEdit : public MazeJournalTest, public ::testing::WithParamInterface<JournaledEdit> {};

TEST_P(JournalAfterEachEdit, HoldsTheMazeAsItIsBeforeTheNextInput)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        // This click makes the maze changed, so a journal is there before the edit under test. The
        // last check then shows that the edit brought the journal up to date, and not just that
        // one was begun.
        Click(window, 3, 3);
        ExpectJournalHolds(window, "after a first click");
        switch (GetParam()) {
        case JournaledEdit::Click: Click(window, 1, 1); break;
        case JournaledEdit::Drag: Drag(window, {{1, 3}, {1, 4}, {1, 5}, {2, 5}}); break;
        case JournaledEdit::Space:
            Key(window, HostKey::Right);
            Key(window, HostKey::Space);
            break;
        case JournaledEdit::ShiftArrow:
            // Each toggle of a stroke is in the journal as it is made.
            Key(window, HostKey::Right, ShiftDown);
            ExpectJournalHolds(window, "within a stroke");
            Key(window, HostKey::Down, ShiftDown);
            break;
        case JournaledEdit::Grow: Click(window, 5, 5, MouseButton::Right); break;
        // The undo takes back only the second click. The maze still differs from the built-in one
        // by the first, so its journal must stay and hold that state.
        case JournaledEdit::Undo:
            Click(window, 1, 1);
            Key(window, 'Z', ControlDown);
            break;
        case JournaledEdit::Redo:
            Click(window, 1, 1);
            Key(window, 'Z', ControlDown);
            Key(window, 'Y', ControlDown);
            break;
        case JournaledEdit::Random: Choose(CM_MENURAND); break;
        case JournaledEdit::Paste: {
            // Twelve blocks against the built-in maze's ten, so the journal has to take over the
            // number of blocks along with the cells.
            Maze other;
            other.NewMaze(12);
            SetClipboardPictureAndText(Bitmap{}, FormatMaze(other.Cells()));
            Key(window, 'V', ControlDown);
            break;
        }
        // Zooming leaves the cells alone; what must reach the journal is the block size, from 20
        // to 24.
        case JournaledEdit::Zoom: Key(window, HostKey::Plus, ControlDown); break;
        }
        ExpectJournalHolds(window, "after the edit");
    });
}

INSTANTIATE_TEST_SUITE_P(Edits, JournalAfterEachEdit,
                         ::testing::Values(JournaledEdit::Click, JournaledEdit::Drag, JournaledEdit::Space, JournaledEdit::ShiftArrow, JournaledEdit::Grow,
                                           JournaledEdit::Undo, JournaledEdit::Redo, JournaledEdit::Random, JournaledEdit::Paste, JournaledEdit::Zoom));

// ---- When the journal goes --------------------------------------------------

TEST_F(MazeJournalTest, GoesWhenSavedWhenUndoneBackAndWhenClosedWithoutSaving)
{
    // One window goes through three ways of having nothing left to lose, and after each the
    // session must hold no journal.
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Click(window, 1, 1);
        ASSERT_EQ(Written().size(), 1u);
        Key(window, 'Z', ControlDown);
        EXPECT_TRUE(Written().empty()) << "undone back to the maze it began as";

        Click(window, 1, 1);
        driver.Type("File Save As", Scratch("saved.maz"));
        Choose(CM_MENUSAVEAS);
        EXPECT_TRUE(Written().empty()) << "saved";
        // An edit after the save begins a new journal, which must now know that the maze has a
        // file.
        Click(window, 2, 2);
        ASSERT_EQ(Written().size(), 1u);
        EXPECT_TRUE(Written()[0].hasFile);

        // The answer is set first, since the box asking about the changes comes up while Pump
        // handles the posted close.
        driver.PressInBox('N');
        PostMessage(window->HWindow, WM_CLOSE, 0, 0);
        Pump();
        EXPECT_TRUE(Written().empty()) << "closed without saving";
    });
    // The session folder itself goes when the application object does, so the root can be checked
    // only after this.
    app.reset();
    EXPECT_TRUE(Entries(root).empty()) << "a run that ends with nothing unsaved leaves nothing";
}

TEST_F(MazeJournalTest, AnExitAnsweredNoOrYesLeavesNothingToOfferAndCancelKeepsTheJournal)
{
    // Each pass is a full run of the program. Cancel comes first and must leave it running with
    // its journal, so that the second exit has something to ask about.
    for (const int answer : {'N', 'Y'}) {
        RunVexo([&] {
            Click(Active(), 1, 1);
            driver.PressInBox(HostKey::Escape);
            Choose(CM_MENUEXIT);
            EXPECT_EQ(Written().size(), 1u) << "Cancel keeps the maze and its journal";
            driver.PressInBox(answer);
            Choose(CM_MENUEXIT);
        });
        // Ends this run before the root is looked at, and lets the next pass start afresh.
        app.reset();
        EXPECT_TRUE(Entries(root).empty()) << (answer == 'N' ? "No" : "Yes");
    }
}

// ---- Offered back at the next start -----------------------------------------

TEST_F(MazeJournalTest, YesOpensEachLeftMazeChangedWithItsNameAndSettings)
{
    // Two sessions with a maze each show that all left folders are gathered into one question. The
    // first name holds a line break, which the box has to show as a sign so that the name keeps to
    // one line, while the window's title keeps the real one.
    const std::vector<std::string> rows = Bordered(12);
    LeaveSession("session-a", {{"maze-1", FormatMazeJournal(Left("/mazes/two\nlines.maz", rows))}});
    LeaveSession("session-b", {{"maze-3", FormatMazeJournal(Left("newmaze.maz", BuiltIn()))}});
    // The question comes up during the start, before the body given to RunVexo, so the answer has
    // to be waiting.
    driver.PressInBox(HostKey::Return);
    RunVexo([&] {
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Recover");
        EXPECT_TRUE(StartsWith(driver.boxes[0].text, "Recover the unsaved changes to these mazes"));
        EXPECT_TRUE(Contains(driver.boxes[0].text, "    /mazes/two\u21B5lines.maz\n"));
        EXPECT_TRUE(Contains(driver.boxes[0].text, "    newmaze.maz\n"));
        const std::vector<TMyMDIChild*> windows = Children();
        ASSERT_EQ(windows.size(), 2u) << "the left mazes, and no built-in one";
        TMyMDIChild* first = windows[0];
        EXPECT_EQ(Rows(first->maz), rows);
        EXPECT_STREQ(first->Title, "/mazes/two\nlines.maz");
        EXPECT_EQ(first->maz.GetSize(), 14);
        EXPECT_EQ(first->maz.GetSteps(), 7);
        // The cells differ from the saved ones in the journal, so the recovered maze is still
        // unsaved.
        EXPECT_TRUE(first->IsChanged());
        EXPECT_EQ(Rows(windows[1]->maz), BuiltIn());
        // The old journals went once the new ones held the mazes.
        EXPECT_EQ(Written().size(), 2u);
        EXPECT_EQ(Entries(root).size(), 1u) << "only this run's session";
        // Back as the file holds it, the maze is no longer changed.
        first->maz.SetCells(CellsOf(Blank(12)));
        // SetCells on the maze goes round the window's own editing, so the journal is brought up
        // to date by hand. The saved cells from Left are Blank(12), the same as those just set,
        // and so this journal goes while the other window's stays.
        first->KeepJournal();
        EXPECT_FALSE(first->IsChanged());
        EXPECT_EQ(Written().size(), 1u);
    });
}

TEST_F(MazeJournalTest, NoDiscardsTheLeftMazesAndCancelKeepsThemForTheNextStart)
{
    LeaveSession("session-a", {{"maze-1", FormatMazeJournal(Left("a.maz", Bordered(12)))}});
    driver.PressInBox(HostKey::Escape);
    RunVexo([&] {
        ASSERT_EQ(Children().size(), 1u);
        EXPECT_EQ(Rows(Active()->maz), BuiltIn()) << "Cancel opens the built-in maze as ever";
    });
    // Looks at the folder as the next start would: the journal that Cancel passed over is still
    // there to be offered.
    EXPECT_EQ(LeftJournals(root).Journals().size(), 1u);
    app.reset();

    // The second start finds the same journal and is answered No, after which neither the old
    // session nor this run's may remain.
    driver.PressInBox('N');
    RunVexo([&] { EXPECT_EQ(Rows(Active()->maz), BuiltIn()); });
    app.reset();
    EXPECT_TRUE(Entries(root).empty());
}

TEST_F(MazeJournalTest, DamagedAndForeignJournalsAreToldOfAndLeftNewerOnesLeftAlone)
{
    const std::string good = FormatMazeJournal(Left("a.maz", Bordered(12)));
    // Only the version in the first line differs, so nothing else about the journal can be why it
    // is passed over.
    std::string newer = good;
    newer.replace(0, std::string("Vexo journal 1").size(), "Vexo journal 9");
    // Four journals for four outcomes: the first is cut to half its length and damaged, the second
    // is a maze file and no journal, the third is of a newer version, and the fourth is good. Only
    // the fourth can be recovered.
    LeaveSession("session-a", {{"maze-1", good.substr(0, good.size() / 2)},
                               {"maze-2", "10\r\n1 1 1\r\n"},
                               {"maze-3", newer},
                               {"maze-4", good}});
    // The answers are used in order: this one for the box about the files that cannot be read, the
    // next for the question about the good one.
    driver.AnswerBox();
    driver.PressInBox(HostKey::Return);
    RunVexo([&] {
        ASSERT_EQ(driver.boxes.size(), 2u);
        EXPECT_EQ(driver.boxes[0].caption, "Recover - Error");
        const std::string folder = root + "/session-a/";
        EXPECT_TRUE(Contains(driver.boxes[0].text, folder + "maze-1: damaged\n"));
        EXPECT_TRUE(Contains(driver.boxes[0].text, folder + "maze-2: not a journal of Vexo's\n"));
        EXPECT_FALSE(Contains(driver.boxes[0].text, "maze-3"));
        EXPECT_TRUE(StartsWith(driver.boxes[1].text, "Recover the unsaved changes to this maze"));
        EXPECT_EQ(Children().size(), 1u);
    });
    // The recovered maze-4 is gone from the old session. The other three stay as they were, and
    // their folder and lock with them.
    EXPECT_EQ(Entries(root + "/session-a"), (std::vector<std::string>{"lock", "maze-1", "maze-2", "maze-3"}));
}

// ---- Faults -----------------------------------------------------------------

TEST_F(MazeJournalTest, AFolderThatCannotBeWrittenIsToldOnceAndEditingGoesOn)
{
    // The root lies below "state", so with a plain file of that name making the folder fails with
    // "Not a directory", the reason the box must give.
    ASSERT_TRUE(WriteFile(Scratch("state"), "a file, so no folder can be made there"));
    // One answer is enough: the edits after the first try fail to be journaled too, but must not
    // bring up another box.
    driver.AnswerBox();
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Click(window, 1, 1);
        Click(window, 2, 2);
        Key(window, HostKey::Space);
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Journal - Error");
        EXPECT_EQ(driver.boxes[0].text,
                  "Unsaved changes cannot be kept in " + root +
                      ": Not a directory.\n\nEditing goes on, but if Vexo is ended without saving, the changes are "
                      "lost.");
        // Both clicks still did their work: the built-in maze with (1, 1) and (2, 2) turned to
        // walls.
        EXPECT_EQ(Rows(window->maz), [] {
            std::vector<std::string> rows = BuiltIn();
            rows[1][1] = '1';
            rows[2][2] = '1';
            return rows;
        }());
    });
}

// ---- Killed at any moment ---------------------------------------------------

class KilledAtAnyMoment : public MazeJournalTest {
protected:
    // A series of edits of every kind, the same in every run.
    std::vector<std::function<void(TMyMDIChild*)>> Edits()
    {
        // The order matters: the undo and redo act on the edit just before them, and letting go of
        // Shift ends the stroke of arrow keys before the next click. The random maze is the same
        // in each run only because the callers seed the generator first.
        return {
            [](TMyMDIChild* w) { Click(w, 1, 1); },
            [](TMyMDIChild* w) { Drag(w, {{1, 3}, {1, 4}, {1, 5}, {2, 5}}); },
            [](TMyMDIChild* w) { Key(w, HostKey::Space); },
            [](TMyMDIChild* w) { Key(w, HostKey::Right, ShiftDown); },
            [](TMyMDIChild* w) { Key(w, HostKey::Down, ShiftDown); },
            [](TMyMDIChild* w) { ReleaseShift(w); Click(w, 4, 4); },
            [](TMyMDIChild* w) { Click(w, 6, 6, MouseButton::Right); },
            [](TMyMDIChild* w) { Key(w, 'Z', ControlDown); },
            [](TMyMDIChild* w) { Key(w, 'Y', ControlDown); },
            [](TMyMDIChild* w) { Click(w, 8, 2); },
            [this](TMyMDIChild*) { Choose(CM_MENURAND); },
            [](TMyMDIChild* w) { Click(w, 2, 8); },
            [](TMyMDIChild* w) { Key(w, 'Z', ControlDown); },
            [](TMyMDIChild* w) { Click(w, 5, 5); },
        };
    }

    // The cells after each edit, from a run that is not killed.
    std::vector<MazeCells> StatesOfAWholeRun()
    {
        // states[k] is the maze after edit k + 1, the list against which the killed runs are
        // judged.
        std::vector<MazeCells> states;
        RunVexo([&] {
            // The killed runs use the same seed, so that the random maze comes out alike in both.
            std::srand(1);
            TMyMDIChild* window = Active();
            for (const auto& edit : Edits()) {
                edit(window);
                states.push_back(window->maz.Cells());
            }
        });
        // The application must be gone before the test forks, so that each child starts one of its
        // own.
        app.reset();
        return states;
    }
};

TEST_F(KilledAtAnyMoment, EveryEditCompletedBeforeTheKillIsOfferedBack)
{
    // Forks a child that makes the edits and reports each one through a pipe, kills it after a
    // random delay, and then reads its folder as the next start would. The maze found there must
    // be at least as new as the last edit reported.
    const std::vector<MazeCells> states = StatesOfAWholeRun();
    const int runs = 20;
    for (int run = 0; run < runs; ++run) {
        // A folder for each run, so that what one killed child leaves is not taken for another's.
        const std::string runRoot = root + "-" + std::to_string(run);
        KeepMazeJournalsIn(runRoot);
        int done[2];
        ASSERT_EQ(pipe(done), 0);
        // Fixed for each run, 17 for the first and 7936 for the second, so the delays asked for
        // are the same each time. rand_r keeps its state in this variable and leaves the generator
        // behind the random maze alone.
        unsigned seed = static_cast<unsigned>(run * 7919 + 17);
        const pid_t child = fork();
        if (child == 0) {
            // The child only writes to the pipe, so it closes the end for reading.
            close(done[0]);
            RunVexo([&] {
                std::srand(1);
                TMyMDIChild* window = Active();
                int k = 0;
                for (const auto& edit : Edits()) {
                    edit(window);
                    ++k;
                    (void)!write(done[1], &k, sizeof k);  // once the edit is complete
                    // A pause of up to 3 ms between edits spreads them out, so that the kill can
                    // fall at different places among them.
                    usleep(rand_r(&seed) % 3000);
                }
                // The child must not end in an orderly way, which could tidy up its journal; it
                // waits here for the kill.
                for (;;)
                    pause();
            });
            // Should the child ever get here, it must leave at once and not go on through the
            // tests as a second copy of the test program.
            _exit(0);
        }
        // While the parent held this end open, the read loop below would wait forever instead of
        // coming to the end of the data.
        close(done[1]);
        usleep(rand_r(&seed) % 25000);
        // SIGKILL cannot be caught, so the child gets no chance to write or clean up anything
        // more.
        kill(child, SIGKILL);
        // The child must be gone before its folder and the pipe are read.
        waitpid(child, nullptr, 0);
        // What the child wrote to the pipe outlives it. The loop takes the numbers in turn and
        // keeps the last, so 0 means that no edit was reported.
        int completed = 0;
        for (int k = 0; read(done[0], &k, sizeof k) == static_cast<ssize_t>(sizeof k);)
            completed = k;
        close(done[0]);

        LeftJournals left(runRoot);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed after " + std::to_string(completed) + " edits");
        // Killed before the first edit was reported, the child may rightly have left no journal.
        // If there is one, it is checked like any other.
        if (completed == 0 && left.Journals().empty())
            continue;
        ASSERT_EQ(left.Journals().size(), 1u);
        MazeJournalEntry entry;
        ASSERT_EQ(ParseMazeJournal(left.Journals()[0].bytes, &entry), MazeJournalStatus::Read);
        bool found = false;
        // With 3 edits reported the search begins at states[2], the maze after the third. Later
        // states count as well, because the kill can fall after an edit is in the journal and
        // before it is reported. With none reported it begins at 0, as 0 - 1 would be no index.
        for (size_t k = completed > 0 ? completed - 1 : 0; k < states.size(); ++k)
            found = found || entry.cells == states[k];
        EXPECT_TRUE(found) << "the journal holds an older maze than the last edit completed";
    }
}
