// Ctrl+Shift+R and S in a maze window: a perfect maze as one step, and the
// way through drawn over the blocks, following each edit, never in the cells.
#include "maze_input_fixture.h"

#include "maze/maze_bytes.h"
#include "maze/maze_perfect.h"
#include "maze/maze_rules.h"
#include "maze/maze_way.h"
#include "platform/windows/clipboard.h"

#include <cstdlib>
#include <string>

namespace {

constexpr uint8_t ControlShift = ControlDown | ShiftDown;

// Builds the maze expected for a seed: as std::rand gives the same numbers for the same seed,
// PerfectCells on a blank maze of this size repeats what the window made. The call also reseeds
// the generator for the whole program.
MazeCells PerfectOf(int16_t blocks, unsigned seed)
{
    MazeCells cells = BlankCells(blocks);
    std::srand(seed);
    PerfectCells(cells, std::rand);
    return cells;
}

// Puts cells in the form that Rows and ShownRows give, one string for each row, so that a failed
// comparison prints as a picture of the maze.
std::vector<std::string> RowsOf(const MazeCells& cells)
{
    std::vector<std::string> rows;
    for (int i = 0; i < cells.blocks; ++i) {
        std::string row;
        for (int j = 0; j < cells.blocks; ++j)
            row += cells.cell[i][j] == 1 ? '1' : '0';
        rows.push_back(row);
    }
    return rows;
}

// The maze as the window shows it with its way: the way's blocks, read at
// their middles, in neither the wall's colour nor the floor's.
std::vector<std::string> WithWay(const MazeCells& cells)
{
    // Starts from the plain rows and overwrites the way's blocks. Without a way the rows stay as
    // they are, so the same helper gives the right expectation for a closed maze too.
    std::vector<std::string> rows = RowsOf(cells);
    const MazeWay way = FindWay(cells);
    if (way.outcome == WayOutcome::Found)
        for (int k = 0; k < way.length; ++k)
            rows[way.at[k].row][way.at[k].column] = '?';
    return rows;
}

// A block of the built-in maze's way, and one beside it off the way.
constexpr int OnWayRow = 3, OnWayColumn = 2;

}  // namespace

TEST_F(MazeInputTest, ControlShiftRMakesAPerfectMazeOfTheSizeAsOneStepThatRestoreComesBackTo)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Choose(CM_MENURAND);  // Restore must come back to the perfect maze, not this
        Pump();
        const std::vector<std::string> before = Rows(window->maz);
        // The window draws from std::rand as well, so the seed must be set right before the key.
        // PerfectOf(10, 41) then seeds again and arrives at the same maze.
        std::srand(41);
        Key(window, 'R', ControlShift);
        Pump();
        const MazeCells perfect = PerfectOf(10, 41);
        EXPECT_EQ(window->maz.Cells(), perfect);
        EXPECT_EQ(ShownRows(window), RowsOf(perfect));
        EXPECT_TRUE(window->IsChanged());

        // A click spoils the perfect maze so that Restore has something to bring back.
        Click(window, 1, 1);
        Choose(CM_MENURESTORE);
        Pump();
        EXPECT_EQ(window->maz.Cells(), perfect) << "Restore comes back to the perfect maze";
        // Three undos take back Restore, the click and the perfect maze, in that order. What
        // remains is the random maze, so making the perfect one cost a single step.
        Key(window, 'Z', ControlDown);
        Key(window, 'Z', ControlDown);
        Key(window, 'Z', ControlDown);
        EXPECT_EQ(Rows(window->maz), before) << "the perfect maze was one step";

        Key(window, 'R', ControlDown);
        Key(window, 'R');
        EXPECT_EQ(Rows(window->maz), before) << "R without Ctrl and Shift does nothing";
    });
}

TEST_F(MazeInputTest, SShowsTheWayOverTheMazeAndSAgainHidesItLeavingTheCellsAlone)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        // The cells are kept as they were before S, for comparing both with the screen and with
        // the window's cells afterwards.
        const MazeCells cells = window->maz.Cells();
        Key(window, 'S');
        Pump();
        EXPECT_EQ(ShownRows(window), WithWay(cells));
        // Pixel takes x before y, so the column comes first: block (3, 2) has its middle at x = 2
        // * 20 + 10 = 50 and y = 3 * 20 + 10 = 70.
        EXPECT_EQ(Pixel(window, OnWayColumn * 20 + 10, OnWayRow * 20 + 10), WayColor);
        EXPECT_EQ(window->maz.Cells(), cells) << "the way is never in the cells";
        // Showing the way is not an edit: the maze does not count as changed, and there is nothing
        // to undo.
        EXPECT_FALSE(window->IsChanged());
        EXPECT_FALSE(window->History().CanUndo());

        // The whole window is marked for erasing and painting, so a way drawn only once, at the
        // key press, would be lost here.
        InvalidateRect(window->HWindow, nullptr, TRUE);
        Pump();
        EXPECT_EQ(ShownRows(window), WithWay(cells)) << "a repaint draws the way again";

        Key(window, 'S');
        Pump();
        EXPECT_EQ(ShownRows(window), RowsOf(cells));
        // A block has 20 * 20 = 400 pixels, and all are compared: ShownRows looks only at the
        // middles and would miss remains of the way near an edge.
        const std::vector<COLORREF> white(400, RGB(255, 255, 255));
        EXPECT_EQ(BlockPixels(window, OnWayRow, OnWayColumn), white) << "no trace of the way is left";
        EXPECT_EQ(driver.boxes.size(), 0u);
    });
}

enum class Edit { Click, Drag, Space, ShiftStroke, RightClick, Enter, Undo, Redo, Random, Restore, Perfect, Paste };

struct EditCase {
    const char* name;
    Edit edit;
};

// Runs one test body for each edit, with the way already shown. The cases cover edits that close
// the way, shorten it, replace the maze or change its size.
class WayShown : public MazeInputTest, public ::testing::WithParamInterface<EditCase> {
protected:
    void Take(TMyMDIChild* window, Edit edit)
    {
        switch (edit) {
        case Edit::Click: Click(window, OnWayRow, OnWayColumn); break;  // closes the way
        case Edit::Drag: Drag(window, {{2, 4}, {2, 5}}); break;            // opens a shorter one
        case Edit::Space: Key(window, HostKey::Space); break;             // at (1, 1), on the way
        // The stroke starts at the cursor, (1, 1), and goes two blocks down with Shift held;
        // letting Shift go ends the hold before the window is read.
        case Edit::ShiftStroke:
            Keys(window, {{HostKey::Down, ShiftDown}, {HostKey::Down, ShiftDown}});
            ReleaseShift(window);
            break;
        case Edit::RightClick: Click(window, 5, 5, MouseButton::Right); break;
        case Edit::Enter: Key(window, HostKey::Return); break;
        case Edit::Undo: Key(window, 'Z', ControlDown); break;
        // The undo and redo cancel out, so this is the one edit after which the cells equal those
        // before; the test below makes an exception for it.
        case Edit::Redo:
            Key(window, 'Z', ControlDown);
            Key(window, 'Y', ControlDown);
            break;
        case Edit::Random: Choose(CM_MENURAND); break;
        case Edit::Restore: Choose(CM_MENURESTORE); break;
        case Edit::Perfect: Key(window, 'R', ControlShift); break;
        case Edit::Paste:
            // The pasted maze has 14 blocks a side instead of 10, so the way must also follow a
            // change of size. If the clipboard cannot be set, the ASSERT leaves Take alone and the
            // test body goes on.
            ASSERT_TRUE(SetClipboardPictureAndText(Bitmap{}, FormatMaze(PerfectOf(14, 3))));
            Key(window, 'V', ControlDown);
            break;
        }
        Pump();
    }
};

TEST_P(WayShown, FollowsTheEdit)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        Click(window, 8, 8);  // an earlier step, off the way, for undo to take back
        Key(window, 'S');
        Pump();
        const MazeCells before = window->maz.Cells();
        // The expected picture is worked out from the cells after the edit, so no case needs a way
        // written down by hand, and one that closes the way simply expects plain rows.
        Take(window, GetParam().edit);
        const MazeCells after = window->maz.Cells();
        if (GetParam().edit != Edit::Redo) {
            EXPECT_NE(after, before);
        }
        EXPECT_EQ(ShownRows(window), WithWay(after));
        // A second round of messages catches a late paint that would wipe the way or bring back
        // the old one.
        Pump();
        EXPECT_EQ(ShownRows(window), WithWay(after)) << "and after the paints that fell due";
        EXPECT_EQ(driver.boxes.size(), 0u) << "an edit says nothing in a box";
    });
}

INSTANTIATE_TEST_SUITE_P(
    Edits, WayShown,
    ::testing::Values(EditCase{"Click", Edit::Click}, EditCase{"Drag", Edit::Drag}, EditCase{"Space", Edit::Space},
                      EditCase{"ShiftStroke", Edit::ShiftStroke}, EditCase{"RightClick", Edit::RightClick},
                      EditCase{"Enter", Edit::Enter}, EditCase{"Undo", Edit::Undo}, EditCase{"Redo", Edit::Redo},
                      EditCase{"Random", Edit::Random}, EditCase{"Restore", Edit::Restore},
                      EditCase{"Perfect", Edit::Perfect}, EditCase{"Paste", Edit::Paste}),
    [](const ::testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST_F(MazeInputTest, SOnAMazeWithoutAWaySaysWhyAndDrawsNothing)
{
    RunVexo([&] {
        TMyMDIChild* window = Active();
        // Block (3, 2) is on the only way of the built-in maze, so closing it leaves the two
        // openings unjoined.
        Click(window, OnWayRow, OnWayColumn);
        const std::vector<std::string> rows = Rows(window->maz);
        // The answer must be ready before S, as the message box holds up the program until someone
        // closes it.
        driver.AnswerBox();
        Key(window, 'S');
        Pump();
        ASSERT_EQ(driver.boxes.size(), 1u);
        EXPECT_EQ(driver.boxes[0].caption, "Way Through");
        EXPECT_EQ(driver.boxes[0].text, "There is no way through: no open path joins the two openings.");
        EXPECT_EQ(ShownRows(window), rows);

        Click(window, OnWayRow, OnWayColumn);  // the way open again: S shows it at once
        Key(window, 'S');
        Pump();
        EXPECT_EQ(ShownRows(window), WithWay(window->maz.Cells()));
        // The count is still 1, so showing the way the second time brought up no box.
        EXPECT_EQ(driver.boxes.size(), 1u);
    });
}
