// Blank and random mazes.
#include "maze_fixture.h"

#include <cstdlib>

// Both openings lie in row size / 2, rounded down, so sizes 10 and 11 share row 5 and size 30 uses
// row 15.
struct BlankCase {
    int16_t size;
    int openRow;
};

static void PrintTo(const BlankCase& c, std::ostream* os) { *os << c.size << " blocks"; }

class NewMazeSizes : public ::testing::TestWithParam<BlankCase> {};

TEST_P(NewMazeSizes, IsAllWallWithOneOpeningOnTheLeftAndOneOnTheRight)
{
    const BlankCase& c = GetParam();
    Maze maze;
    ASSERT_EQ(maze.NewMaze(c.size), 1);
    ASSERT_EQ(maze.GetBlocks(), c.size);
    for (int i = 0; i < c.size; ++i)
        for (int j = 0; j < c.size; ++j) {
            const bool opening = i == c.openRow && (j == 0 || j == c.size - 1);
            ASSERT_EQ(testsupport::CellOf(maze, i, j), opening ? 0 : 1) << i << "," << j;
            // The snapshot has to follow the new grid, or a later Restore would bring back the
            // maze from before.
            ASSERT_EQ(testsupport::SavedCellOf(maze, i, j), testsupport::CellOf(maze, i, j)) << i << "," << j;
        }
}

INSTANTIATE_TEST_SUITE_P(Sizes, NewMazeSizes,
                         ::testing::Values(BlankCase{10, 5}, BlankCase{11, 5}, BlankCase{30, 15}));

TEST(NewMaze, RefusesSizesOutsideTenToThirtyAndChangesNothing)
{
    // 9 and 31 sit just outside the accepted range, so a limit that is off by one fails here.
    for (int16_t size : {9, 31, 0, -20}) {
        Maze maze;
        // The built-in maze holds 1 in row 1, column 2, so the 0 expected below comes from this
        // click. The click leaves the snapshot alone, which is why the saved rows must still be
        // the built-in ones.
        maze.ClickMaze(POINT{25, 45}, nullptr);
        EXPECT_EQ(maze.NewMaze(size), 0) << size;
        EXPECT_EQ(maze.GetBlocks(), 10);
        EXPECT_EQ(testsupport::CellOf(maze, 1, 2), 0) << "the edited grid stays";
        EXPECT_EQ(MazeProbe::Rows(maze, true), BuiltInRows());
    }
}

TEST(NewMaze, ShrinkingRewritesOnlyTheNewSquare)
{
    Maze maze;
    maze.NewMaze(30);
    // A 0 among walls outside the coming 10-block square: a NewMaze that filled the whole array
    // with walls would wipe it out.
    testsupport::SetCell(maze, 20, 20, 0);
    maze.NewMaze(10);
    EXPECT_EQ(maze.GetBlocks(), 10);
    EXPECT_EQ(testsupport::CellOf(maze, 20, 20), 0);
    // In the 30-block maze this cell was a wall, as the openings were in row 15. The 0 shows that
    // the small square got its own opening in row 10 / 2 = 5.
    EXPECT_EQ(testsupport::CellOf(maze, 5, 9), 0);
    EXPECT_EQ(testsupport::CellOf(maze, 5, 29), 1) << "the old 30-block opening is outside the square and untouched";
}

class RandMazeSizes : public ::testing::TestWithParam<int16_t> {};

TEST_P(RandMazeSizes, HasAClosedBorderWithOneOpeningAtTopAndBottom)
{
    const int n = GetParam();
    Maze maze;
    maze.NewMaze(static_cast<int16_t>(n));
    maze.SetSteps(3);
    maze.SetSize(7);
    maze.SetName("r.maz");
    // Each run starts from the maze of the run before, so an opening that was not closed again
    // would soon raise a count to 2.
    for (int run = 0; run < 20; ++run) {
        maze.RandMaze();
        ASSERT_EQ(maze.GetBlocks(), n);
        int topOpenings = 0, bottomOpenings = 0;
        for (int j = 0; j < n; ++j) {
            if (testsupport::CellOf(maze, 0, j) == 0) {
                ++topOpenings;
                EXPECT_TRUE(j >= 1 && j <= n - 2) << j;
                EXPECT_EQ(testsupport::CellOf(maze, 1, j), 0) << "the cell below the top opening is open";
            }
            if (testsupport::CellOf(maze, n - 1, j) == 0) {
                ++bottomOpenings;
                EXPECT_TRUE(j >= 1 && j <= n - 2) << j;
                EXPECT_EQ(testsupport::CellOf(maze, n - 2, j), 0) << "the cell above the bottom opening is open";
            }
        }
        EXPECT_EQ(topOpenings, 1);
        EXPECT_EQ(bottomOpenings, 1);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(testsupport::CellOf(maze, i, 0), 1);
            EXPECT_EQ(testsupport::CellOf(maze, i, n - 1), 1);
            for (int j = 0; j < n; ++j) {
                ASSERT_TRUE(testsupport::CellOf(maze, i, j) == 0 || testsupport::CellOf(maze, i, j) == 1);
                ASSERT_EQ(testsupport::SavedCellOf(maze, i, j), testsupport::CellOf(maze, i, j));
            }
        }
    }
    EXPECT_EQ(maze.GetSteps(), 3);
    EXPECT_EQ(maze.GetSize(), 7);
    EXPECT_STREQ(maze.GetName(), "r.maz");
}

INSTANTIATE_TEST_SUITE_P(Sizes, RandMazeSizes, ::testing::Values(10, 17, 30));

TEST(RandMaze, DrawsOneNumberPerInteriorCellRowByRowThenTopThenBottomOpening)
{
    Maze maze;
    maze.NewMaze(12);
    std::srand(20240);  // only to replay the same draws below
    maze.RandMaze();

    // Seeding again restarts the sequence, so the replay holds for whatever numbers the library's
    // rand gives. It must draw in the same order as RandMaze: 10 * 10 = 100 interior cells, then
    // two openings.
    std::srand(20240);
    const int n = 12;
    std::vector<std::string> expected(n, std::string(n, '1'));
    for (int i = 1; i < n - 1; ++i)
        for (int j = 1; j < n - 1; ++j)
            expected[i][j] = static_cast<char>('0' + std::rand() % 2);
    const int h1 = std::rand() % (n - 2) + 1;
    // The cell next to an opening is cleared after the interior is drawn, since its own draw may
    // have made it a wall.
    expected[0][h1] = expected[1][h1] = '0';
    const int h2 = std::rand() % (n - 2) + 1;
    expected[n - 1][h2] = expected[n - 2][h2] = '0';

    EXPECT_EQ(MazeProbe::Rows(maze), expected);
}

TEST(RandMaze, RestoreRightAfterItChangesNothing)
{
    Maze maze;
    maze.RandMaze();
    const auto cells = MazeProbe::Rows(maze);
    maze.Restore();
    EXPECT_EQ(MazeProbe::Rows(maze), cells);
}
