// The maze's record: construction, accessors and their bounds, the name,
// the built-in maze and Restore.
#include "maze_fixture.h"

#include <cstring>
#include <string>

TEST(MazeSettings, ANewMazeIsTheBuiltInMazeWithDefaultSettings)
{
    Maze maze;
    EXPECT_STREQ(maze.GetName(), "oldmaze.maz");
    EXPECT_EQ(maze.GetBlocks(), 10);
    EXPECT_EQ(maze.GetSteps(), 1);
    EXPECT_EQ(MazeProbe::Width(maze), 20);
    EXPECT_EQ(MazeProbe::Height(maze), 20);
    EXPECT_EQ(MazeProbe::Rows(maze), BuiltInRows());
    EXPECT_EQ(MazeProbe::Rows(maze, true), BuiltInRows());
}

struct StepsCase {
    int16_t value;
    int16_t result;   // 0 accepted, 1 refused
    int32_t stored;
};

static void PrintTo(const StepsCase& c, std::ostream* os) { *os << "steps " << c.value; }

class SetSteps : public ::testing::TestWithParam<StepsCase> {};

TEST_P(SetSteps, AcceptsOneToNinetyNineAndAnswersZeroOnSuccess)
{
    Maze maze;
    // A known value that differs from the default 1, so a refused call shows that it kept the
    // earlier setting and did not reset it.
    maze.SetSteps(7);
    EXPECT_EQ(maze.SetSteps(GetParam().value), GetParam().result);
    EXPECT_EQ(maze.GetSteps(), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(Bounds, SetSteps,
                         ::testing::Values(StepsCase{0, 1, 7}, StepsCase{1, 0, 1}, StepsCase{99, 0, 99},
                                           StepsCase{100, 1, 7}, StepsCase{-1, 1, 7},
                                           StepsCase{-32768, 1, 7}));

struct BlocksCase {
    int16_t value;
    // The reverse of SetSteps, where 0 means success, so the two answers must not be tested alike.
    int16_t result;  // 1 accepted, 0 refused
    int16_t stored;
};

static void PrintTo(const BlocksCase& c, std::ostream* os) { *os << "blocks " << c.value; }

class SetBlocks : public ::testing::TestWithParam<BlocksCase> {};

TEST_P(SetBlocks, AcceptsTenToThirtyAndLeavesTheCellsAlone)
{
    Maze maze;
    EXPECT_EQ(maze.SetBlocks(GetParam().value), GetParam().result);
    EXPECT_EQ(maze.GetBlocks(), GetParam().stored);
    // The built-in 10 by 10 square is in use at any accepted count, so it has to survive a change
    // to 30 as well as a refusal.
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j)
            ASSERT_EQ(testsupport::CellOf(maze, i, j), BuiltInRows()[i][j] - '0');
}

INSTANTIATE_TEST_SUITE_P(Bounds, SetBlocks,
                         ::testing::Values(BlocksCase{9, 0, 10}, BlocksCase{10, 1, 10}, BlocksCase{30, 1, 30},
                                           BlocksCase{31, 0, 10}, BlocksCase{-10, 0, 10}));

struct SizeCase {
    int16_t w, h;
    int16_t width, height;
};

static void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.w << " by " << c.h; }

class SetSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SetSize, RaisesEachSideToAtLeastFourPixels)
{
    Maze maze;
    const SizeCase& c = GetParam();
    // Equal sides go through the call with one argument, the others through the one with two. Of
    // the cases below, just 2 by 9 takes the second way.
    if (c.w == c.h)
        maze.SetSize(c.w);
    else
        maze.SetSize(c.w, c.h);
    EXPECT_EQ(MazeProbe::Width(maze), c.width);
    EXPECT_EQ(MazeProbe::Height(maze), c.height);
    // GetSize answers the width alone: for 2 by 9 the sides become 4 and 9, and it gives 4.
    EXPECT_EQ(maze.GetSize(), c.width);
}

INSTANTIATE_TEST_SUITE_P(OneAndTwoSides, SetSize,
                         ::testing::Values(SizeCase{3, 3, 4, 4}, SizeCase{0, 0, 4, 4}, SizeCase{-7, -7, 4, 4},
                                           SizeCase{4, 4, 4, 4}, SizeCase{999, 999, 999, 999},
                                           SizeCase{2, 9, 4, 9}));

TEST(MazeName, GetNameIsTheMazesOwnBuffer)
{
    Maze maze;
    // The pointer is taken before the name is set, so it shows the new name only if SetName writes
    // into the same buffer. Callers holding it see later changes.
    char* name = maze.GetName();
    maze.SetName("c:\\mazes\\a.maz");
    EXPECT_STREQ(name, "c:\\mazes\\a.maz");
}

TEST(MazeName, KeepsAPathFarLongerThanEightyCharacters)
{
    Maze maze;
    // 14 + 300 + 9 = 323 characters, so the name buffer needs room for at least 324 with the
    // closing NUL.
    const std::string path = "/home/someone/" + std::string(300, 'd') + "/maze.maz";
    maze.SetName(path.c_str());
    EXPECT_EQ(maze.GetName(), path);
}

TEST(MazeName, CutsATooLongNameWithoutWritingPastTheBuffer)
{
    Maze maze;
    // Three times the buffer's length. What is kept is MAX_PATH - 1 characters, as the last place
    // goes to the NUL.
    const std::string huge(3 * MAX_PATH, 'n');
    maze.SetName(huge.c_str());
    EXPECT_EQ(std::strlen(maze.GetName()), static_cast<size_t>(MAX_PATH - 1));
    // The fields that follow the name are untouched.
    EXPECT_EQ(maze.GetBlocks(), 10);
    EXPECT_EQ(maze.GetSteps(), 1);
    EXPECT_EQ(maze.GetSize(), 20);
}

TEST(MazeName, CanBeSetFromItsOwnBuffer)
{
    Maze maze;
    maze.SetName("a/b.maz");
    maze.SetName(maze.GetName());
    EXPECT_STREQ(maze.GetName(), "a/b.maz");
    // The source starts two characters into the destination, so the two overlap. The copy must
    // cope with that and move "b.maz" to the front.
    maze.SetName(maze.GetName() + 2);
    EXPECT_STREQ(maze.GetName(), "b.maz");
}

TEST(OldMaze, WritesTheBuiltInSquareIntoBothArraysAndKeepsTheSettings)
{
    Maze maze;
    // The blocks, steps, size and name set here all differ from those of a new maze. A setting
    // that OldMaze wrongly put back to its default would therefore show.
    maze.NewMaze(30);
    maze.SetSteps(42);
    maze.SetSize(9);
    maze.SetName("x.maz");
    // Inside the 30-block square but outside the built-in one, with a value that is neither wall
    // nor open, so that any overwriting is noticed.
    testsupport::SetCell(maze, 20, 20, 7);

    maze.OldMaze();

    EXPECT_EQ(maze.GetBlocks(), 10);
    EXPECT_EQ(MazeProbe::Rows(maze), BuiltInRows());
    EXPECT_EQ(MazeProbe::Rows(maze, true), BuiltInRows());
    EXPECT_EQ(testsupport::CellOf(maze, 20, 20), 7) << "cells outside the 10 by 10 square stay as they were";
    EXPECT_EQ(maze.GetSteps(), 42);
    EXPECT_EQ(maze.GetSize(), 9);
    EXPECT_STREQ(maze.GetName(), "x.maz");
}

TEST(Restore, TakesTheCellsBackToTheSnapshotAndNothingElse)
{
    Maze maze;
    HDC none = nullptr;
    // The first index comes from x and the second from y: at 20 pixels a cell, 25 / 20 = 1 and 45
    // / 20 = 2.
    maze.ClickMaze(POINT{25, 45}, none);  // (1, 2): wall to open
    maze.ClickMaze(POINT{65, 25}, none);  // (3, 1): open to wall
    maze.SetSteps(5);
    // Makes sure the clicks really changed the cells, or Restore could do nothing and still pass.
    ASSERT_NE(MazeProbe::Rows(maze), BuiltInRows());

    maze.Restore();

    EXPECT_EQ(MazeProbe::Rows(maze), BuiltInRows());
    EXPECT_EQ(maze.GetSteps(), 5);
    EXPECT_STREQ(maze.GetName(), "oldmaze.maz");
}
