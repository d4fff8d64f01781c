// The cells as a value, and the undo history a maze window keeps of them.
#include "maze/maze_history.h"
#include "maze_fixture.h"

#include <cstring>

// Blocks and the cells in use, as rows of numbers.
void PrintTo(const MazeCells& c, std::ostream* os)
{
    *os << c.blocks << " blocks:";
    // Both loops also stop at Maxblocks, so cells with a count that is out of range can still be
    // printed when a check fails.
    for (int i = 0; i < c.blocks && i < Maxblocks; ++i) {
        *os << "\n ";
        for (int j = 0; j < c.blocks && j < Maxblocks; ++j)
            *os << ' ' << c.cell[i][j];
    }
}

namespace {

// A maze of `n` blocks whose cell (0, 0) holds `mark`, to tell steps apart.
MazeCells Step(int16_t mark, int16_t n = 10)
{
    // The empty braces initialise the cells that are not set below, so two steps of the same mark
    // and size compare equal.
    MazeCells cells{};
    cells.blocks = n;
    cells.cell[0][0] = mark;
    return cells;
}

}  // namespace

// ---- Cells as a value --------------------------------------------------------

TEST(MazeCellsCompare, OnlyTheBlocksAndTheSquareInUseCount)
{
    const MazeCells a = Step(1);
    MazeCells b = a;
    b.cell[10][3] = 7;  // outside the 10-block square
    b.cell[3][10] = 7;
    EXPECT_EQ(a, b);
    // Indexes in use run from 0 to blocks - 1. With 10 blocks, (9, 9) therefore counts, while row
    // 10 and column 10 above did not.
    b.cell[9][9] = 1;
    EXPECT_NE(a, b) << "the last cell of the square";
    EXPECT_NE(Step(1, 10), Step(1, 11)) << "another number of blocks";
}

TEST(MazeCellsCompare, ToggleAndToggleBackIsUnchangedAndSetCellsKeepsSnapshotSettingsAndName)
{
    Maze maze;
    maze.SetSteps(7);
    maze.SetName("kept.maz");
    const MazeCells opened = maze.Cells();
    // At the default size of 20 pixels the point falls in cell (1, 0), since 25 / 20 = 1 and 15 /
    // 20 = 0. The second click must hit the same cell to bring the opened state back.
    maze.ClickMaze(POINT{25, 15}, nullptr);
    EXPECT_NE(maze.Cells(), opened);
    maze.ClickMaze(POINT{25, 15}, nullptr);
    EXPECT_EQ(maze.Cells(), opened);

    MazeCells other = maze.Cells();
    other.blocks = 12;
    other.cell[11][11] = 1;
    // This cell lies outside the 12-block square, so a comparison with == would not notice if
    // SetCells dropped it.
    other.cell[20][20] = 5;
    maze.SetCells(other);
    EXPECT_EQ(maze.GetBlocks(), 12);
    // The whole array is compared byte for byte because == stops at the square in use and would
    // pass over cell (20, 20).
    EXPECT_EQ(std::memcmp(maze.Cells().cell, other.cell, sizeof other.cell), 0) << "every cell is put back";
    EXPECT_EQ(maze.GetSteps(), 7);
    EXPECT_EQ(maze.GetSize(), 20);
    EXPECT_STREQ(maze.GetName(), "kept.maz");
    // The flag asks for the snapshot's rows. Their number follows the current block count, so 12
    // come back although the snapshot was taken at 10.
    EXPECT_EQ(MazeProbe::Rows(maze, true).size(), 12u);
    // Back to 10 blocks, so that the snapshot's rows have the same shape as the built-in ones.
    // SetBlocks leaves the cells themselves alone.
    maze.SetBlocks(10);
    EXPECT_EQ(MazeProbe::Rows(maze, true), BuiltInRows()) << "the snapshot is untouched";
}

TEST(MazeCellsCompare, CellsOfAnImpossibleSizeAreRefused)
{
    Maze maze;
    const MazeCells before = maze.Cells();
    MazeCells bad = Step(1);
    // One more than the 30 blocks that SetBlocks accepts at most. A refusal has to leave both the
    // count and the cells as they were.
    bad.blocks = 31;
    maze.SetCells(bad);
    EXPECT_EQ(maze.Cells(), before);
}

// ---- History -------------------------------------------------------------------

TEST(History, UndoesAndRedoesStepsInOrder)
{
    MazeHistory history;
    MazeCells restore{};
    // With nothing to take back or redo, both calls answer false, so a caller must check the
    // answer before using the restored cells.
    EXPECT_FALSE(history.Undo(Step(0), &restore));
    EXPECT_FALSE(history.Redo(Step(0), &restore));

    // States 0 -> 1 -> 2 -> 3, each step pushed before it was made.
    for (int16_t k = 0; k < 3; ++k)
        history.Push(Step(k));
    // State 3 was never pushed. Undo receives it as the current state and keeps it for Redo, which
    // is how the second loop can end at 3.
    MazeCells now = Step(3);
    for (int16_t k = 2; k >= 0; --k) {
        // The same object is both the current state and the place for the result. Undo must
        // therefore store the current cells before it writes the restored ones, or Redo would
        // later give back the wrong state.
        ASSERT_TRUE(history.Undo(now, &now));
        EXPECT_EQ(now, Step(k));
    }
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(history.RedoSteps(), 3u);
    for (int16_t k = 1; k <= 3; ++k) {
        ASSERT_TRUE(history.Redo(now, &now));
        EXPECT_EQ(now, Step(k));
    }
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.UndoSteps(), 3u);
}

TEST(History, ANewStepClearsWhatCouldBeRedone)
{
    MazeHistory history;
    history.Push(Step(0));
    history.Push(Step(1));
    MazeCells now = Step(2);
    ASSERT_TRUE(history.Undo(now, &now));
    ASSERT_TRUE(history.CanRedo());
    // After the undo, state 0 can be undone, 1 is current and 2 can be redone. Pushing 1 leaves 0
    // and 1 to undo and drops 2, which no longer follows from what comes next.
    history.Push(now);  // another change instead
    EXPECT_FALSE(history.CanRedo());
    // Step 9 stands for the result of the other change. Undo must lead back to the pushed state 1,
    // whatever the current cells are.
    now = Step(9);
    ASSERT_TRUE(history.Undo(now, &now));
    EXPECT_EQ(now, Step(1));
}

TEST(History, KeepsOnlyTheLatestStepsUpToItsDepth)
{
    // With a depth of 3, ten pushes of 0 to 9 leave 7, 8 and 9, because the oldest step goes when
    // there is no room. The fourth undo below therefore finds nothing.
    MazeHistory history(3);
    for (int16_t k = 0; k < 10; ++k)
        history.Push(Step(k));
    EXPECT_EQ(history.UndoSteps(), 3u);
    MazeCells now = Step(10);
    for (int16_t k = 9; k >= 7; --k) {
        ASSERT_TRUE(history.Undo(now, &now));
        EXPECT_EQ(now, Step(k));
    }
    EXPECT_FALSE(history.Undo(now, &now));
    EXPECT_EQ(MazeHistory().UndoSteps(), 0u);
    EXPECT_EQ(MazeHistory::DefaultDepth, 1000u);
}

TEST(History, EachInstanceIsItsOwnAndClearForgetsAll)
{
    MazeHistory one, two;
    one.Push(Step(1));
    EXPECT_FALSE(two.CanUndo());
    MazeCells now = Step(2);
    ASSERT_TRUE(one.Undo(now, &now));
    one.Push(Step(5));
    one.Clear();
    EXPECT_FALSE(one.CanUndo());
    EXPECT_FALSE(one.CanRedo());
}

TEST(History, AStrokeIsOneStepFromItsStartAndNoneWhenItChangedNothing)
{
    MazeHistory history;
    history.EndStroke(Step(9));
    EXPECT_FALSE(history.CanUndo()) << "no stroke, nothing to end";

    history.BeginStroke(Step(0));
    history.BeginStroke(Step(1));  // goes on with the stroke under way
    EXPECT_TRUE(history.IsStroking());
    EXPECT_FALSE(history.CanUndo()) << "a step only once it ends";
    // The stroke began at 0 and ends at 2. As these differ, state 0 becomes a single step, and the
    // 1 seen halfway leaves no trace.
    history.EndStroke(Step(2));
    EXPECT_FALSE(history.IsStroking());
    EXPECT_EQ(history.UndoSteps(), 1u);

    history.BeginStroke(Step(2));
    // Start and end are compared by content, so equal cells add no step however much happened in
    // between.
    history.EndStroke(Step(2));
    EXPECT_EQ(history.UndoSteps(), 1u) << "toggled and toggled back: no step";
    // The undo must give 0. Getting 1 would mean that the second BeginStroke had replaced the
    // start of the stroke.
    MazeCells now = Step(2);
    ASSERT_TRUE(history.Undo(now, &now));
    EXPECT_EQ(now, Step(0));
}

TEST(History, UndoAndRedoEndTheStrokeUnderWayFirst)
{
    MazeHistory history;
    history.Push(Step(0));
    history.BeginStroke(Step(1));
    MazeCells now = Step(2);
    // Undo first ends the stroke with the current state 2, which pushes its start 1 on top of 0,
    // and then takes that 1 back.
    ASSERT_TRUE(history.Undo(now, &now));
    EXPECT_EQ(now, Step(1)) << "the stroke was the last step";
    EXPECT_FALSE(history.IsStroking());
    ASSERT_TRUE(history.Undo(now, &now));
    EXPECT_EQ(now, Step(0));

    // States 1 and 2 can be redone here. The stroke starts and ends at 0, so ending it must not
    // push, since a push would clear both.
    history.BeginStroke(now);
    ASSERT_TRUE(history.Redo(now, &now)) << "a stroke that changed nothing takes no redo away";
    EXPECT_EQ(now, Step(1));
}

TEST(History, ModifiedIsAnyOtherContentThanTheLastMarkedUnmodified)
{
    MazeHistory history;
    EXPECT_TRUE(history.IsModified(Step(0))) << "never marked";
    // The mark is compared by content and not by position in the history, so it works before a
    // single step has been pushed.
    history.SetCurrentUnmodified(Step(1));
    EXPECT_FALSE(history.IsModified(Step(1)));
    EXPECT_TRUE(history.IsModified(Step(2)));
    EXPECT_TRUE(history.IsModified(Step(1, 11))) << "another number of blocks";

    history.Push(Step(1));
    MazeCells now = Step(2);
    ASSERT_TRUE(history.Undo(now, &now));
    EXPECT_FALSE(history.IsModified(now)) << "undone back to the file's cells";
    history.Clear();
    EXPECT_FALSE(history.IsModified(Step(1))) << "forgetting the steps keeps the mark";
}

// Undo through a real maze: a toggle and a growth taken back and redone.
TEST(History, PutsAMazeBackExactly)
{
    Maze maze;
    MazeHistory history;
    const MazeCells start = maze.Cells();
    // The cells are pushed before the change, since the history keeps the states to return to.
    history.Push(maze.Cells());
    maze.ClickMaze(POINT{45, 25}, nullptr);
    const MazeCells clicked = maze.Cells();
    history.Push(maze.Cells());
    maze.SetSteps(99);
    maze.DoMazeIter(nullptr);
    const MazeCells grown = maze.Cells();
    // If growth closed nothing, the first undo would look right without restoring anything.
    ASSERT_NE(grown, clicked);

    MazeCells restore{};
    ASSERT_TRUE(history.Undo(maze.Cells(), &restore));
    maze.SetCells(restore);
    EXPECT_EQ(maze.Cells(), clicked);
    ASSERT_TRUE(history.Undo(maze.Cells(), &restore));
    maze.SetCells(restore);
    EXPECT_EQ(maze.Cells(), start);
    ASSERT_TRUE(history.Redo(maze.Cells(), &restore));
    // The second redo is given the cells the first one restored, not the maze's. The maze is set
    // just once, after both, and goes straight from start to grown.
    ASSERT_TRUE(history.Redo(restore, &restore));
    maze.SetCells(restore);
    EXPECT_EQ(maze.Cells(), grown);
}
