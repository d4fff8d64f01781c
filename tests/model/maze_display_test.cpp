// Where blocks lie, how walls look, drawing a whole maze, and editing by
// clicks, all read back from the pixels of a memory DC.
#include "maze_fixture.h"

namespace {

// The brush colour in the form PixelAt returns, so that the two can be compared.
const Pixel Wall = ToRgb(WallColor);
const Pixel Black = OpaquePixel(0, 0, 0);

}  // namespace

// The helpers take the block size, so they serve mazes of any scale. A failed ASSERT in a helper
// leaves only that helper, and the test goes on.
class Display : public PaintingTest {
protected:
    // Checks the block of `size` pixels at (i, j) shows a rounded wall: black
    // outline without its corner pixels, wall colour inside.
    void ExpectWall(int i, int j, int size)
    {
        // Rows run down and columns across, so i gives y and j gives x: block (1, 2) of 20 pixels
        // covers x 40 to 59 and y 20 to 39.
        const int x0 = j * size, y0 = i * size, x1 = x0 + size - 1, y1 = y0 + size - 1;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const bool corner = (x == x0 || x == x1) && (y == y0 || y == y1);
                const bool edge = x == x0 || x == x1 || y == y0 || y == y1;
                // The corner must be asked about first, because a corner pixel also counts as an
                // edge.
                const Pixel want = corner ? Background : edge ? Black : Wall;
                ASSERT_EQ(PixelAt(x, y), want) << "block " << i << "," << j << " pixel " << x << "," << y;
            }
    }

    void ExpectBackground(int i, int j, int size)
    {
        for (int y = i * size; y < (i + 1) * size; ++y)
            for (int x = j * size; x < (j + 1) * size; ++x)
                ASSERT_EQ(PixelAt(x, y), Background) << "block " << i << "," << j << " pixel " << x << "," << y;
    }
};

TEST_F(Display, FillitCoversExactlyItsBlock)
{
    HBRUSH wall = CreateSolidBrush(WallColor);
    HBRUSH old = SelectObject(dc, wall);
    Fillit(dc, 1, 2, 20, 20);
    // The old brush goes back first, since a brush should not be deleted while it is selected into
    // a DC.
    SelectObject(dc, old);
    DeleteObject(wall);

    ASSERT_EQ(painted.size(), 1u);
    // Left, top, right and bottom, the last two just outside the block: column 2 is 40 to 60, row
    // 1 is 20 to 40.
    EXPECT_EQ(painted[0], (PixelArea{40, 20, 60, 40}));
    ExpectWall(1, 2, 20);
    // One pixel beyond each of the four sides.
    EXPECT_EQ(PixelAt(39, 30), Background);
    EXPECT_EQ(PixelAt(60, 30), Background);
    EXPECT_EQ(PixelAt(50, 19), Background);
    EXPECT_EQ(PixelAt(50, 40), Background);
}

TEST_F(Display, NeighbouringWallsTouchWithoutSharingAPixel)
{
    Maze maze;
    maze.DrawMaze(dc);
    // (0, 0) ends at x 19 and (0, 2) starts at x 40 with (0, 1) open between;
    // row 0 ends at y 19 and (1, 0) starts at y 20.
    EXPECT_EQ(PixelAt(19, 10), Black);
    // Wall colour right beside the outline shows that the outline is one pixel thick.
    EXPECT_EQ(PixelAt(18, 10), Wall);
    EXPECT_EQ(PixelAt(10, 19), Black);
    EXPECT_EQ(PixelAt(10, 20), Black);
    EXPECT_EQ(PixelAt(10, 21), Wall);
    // (0, 2) and (0, 3): the outline of each stays its own.
    EXPECT_EQ(PixelAt(59, 10), Black);
    EXPECT_EQ(PixelAt(60, 10), Black);
    EXPECT_EQ(PixelAt(58, 10), Wall);
    EXPECT_EQ(PixelAt(61, 10), Wall);
}

TEST_F(Display, DrawMazePaintsEveryWallAndNothingElse)
{
    Maze maze;
    testsupport::SetCell(maze, 3, 5, 2);  // read from a file: not drawn
    maze.DrawMaze(dc);
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            // Only the value 1 is drawn, so the 2 set above must look like an open block.
            if (testsupport::CellOf(maze, i, j) == 1)
                ExpectWall(i, j, 20);
            else
                ExpectBackground(i, j, 20);
        }
    EXPECT_EQ(PixelAt(200, 10), Background) << "right of the maze";
}

TEST_F(Display, AThirtyBlockMazeOfFourPixelBlocksCoversOneHundredTwentyPixels)
{
    Maze maze;
    maze.NewMaze(30);
    maze.SetSize(4);
    maze.DrawMaze(dc);
    // 30 blocks of 4 pixels end at pixel 119. The other coordinate is 1 and not 0, because the
    // corner pixel of a block keeps the background.
    EXPECT_EQ(PixelAt(119, 1), Black);
    EXPECT_EQ(PixelAt(120, 1), Background);
    EXPECT_EQ(PixelAt(1, 119), Black);
    EXPECT_EQ(PixelAt(1, 120), Background);
}

TEST_F(Display, ClickTurnsAnOpenBlockIntoAPaintedWall)
{
    Maze maze;
    // POINT's x is the vertical position here: 65 / 20 is row 3 and 25 / 20 is column 1.
    maze.ClickMaze(POINT{65, 25}, dc);  // vertical 65, horizontal 25: (3, 1)
    EXPECT_EQ(testsupport::CellOf(maze, 3, 1), 1);
    ExpectWall(3, 1, 20);
    EXPECT_EQ(painted.size(), 1u);
    EXPECT_EQ(testsupport::SavedCellOf(maze, 3, 1), 0) << "editing leaves the snapshot";
}

TEST_F(Display, ClickClearsAWallToTheBackgroundOutlineAndCornersIncluded)
{
    Maze maze;
    maze.DrawMaze(dc);
    maze.ClickMaze(POINT{25, 45}, dc);  // (1, 2)
    EXPECT_EQ(testsupport::CellOf(maze, 1, 2), 0);
    // The whole square is checked, while the walls above and below must keep their own outlines.
    ExpectBackground(1, 2, 20);
    ExpectWall(0, 2, 20);
    ExpectWall(2, 2, 20);
}

TEST_F(Display, ClickClearsAnyOtherValueAndTwoClicksGiveBackTheCell)
{
    Maze maze;
    // Neither open nor wall. The first click clears it like a wall, and from then on the cell goes
    // between 1 and 0, so the 2 does not come back.
    testsupport::SetCell(maze, 1, 3, 2);
    maze.ClickMaze(POINT{25, 65}, dc);
    EXPECT_EQ(testsupport::CellOf(maze, 1, 3), 0);
    maze.ClickMaze(POINT{25, 65}, dc);
    EXPECT_EQ(testsupport::CellOf(maze, 1, 3), 1);
    maze.ClickMaze(POINT{25, 65}, dc);
    EXPECT_EQ(testsupport::CellOf(maze, 1, 3), 0);
}

struct PointCase {
    int16_t x, y;  // x vertical, y horizontal
    int row, column;  // the block toggled, or -1 for none
};

// Lets a failing case be named by its point and not by its bytes.
void PrintTo(const PointCase& c, std::ostream* os) { *os << "point " << c.x << "," << c.y; }

class ClickPositions : public PaintingTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(ClickPositions, ToggleTheBlockUnderThePointOrNothing)
{
    Maze maze;
    const PointCase& c = GetParam();
    maze.ClickMaze(POINT{c.x, c.y}, dc);
    std::vector<std::string> expected = BuiltInRows();
    // Flips one character of the built-in rows, so the comparison also shows a change to any other
    // block.
    if (c.row >= 0)
        expected[c.row][c.column] = expected[c.row][c.column] == '0' ? '1' : '0';
    EXPECT_EQ(MazeProbe::Rows(maze), expected);
    // A hit paints exactly one block, and a miss paints nothing.
    EXPECT_EQ(painted.size(), c.row >= 0 ? 1u : 0u);
}

// The cases lie on both sides of each border. Division truncates toward zero, so -19 still falls
// in block 0 while -20 gives -1; 199 gives 9 and 200 gives 10, one past the last.
INSTANTIATE_TEST_SUITE_P(
    Positions, ClickPositions,
    ::testing::Values(PointCase{25, 45, 1, 2}, PointCase{0, 0, 0, 0}, PointCase{199, 199, 9, 9},
                      PointCase{-19, 45, 0, 2},   // -19 / 20 truncates to row 0
                      PointCase{25, -1, 1, 0},
                      PointCase{-20, 45, -1, -1}, PointCase{25, -20, -1, -1},
                      PointCase{200, 45, -1, -1},  // below the maze
                      PointCase{25, 200, -1, -1},  // right of the maze
                      PointCase{32767, 32767, -1, -1}));

struct BlockNumCase {
    int16_t x, y;
    int16_t number;
};

void PrintTo(const BlockNumCase& c, std::ostream* os) { *os << "point " << c.x << "," << c.y; }

class BlockNumbers : public ::testing::TestWithParam<BlockNumCase> {};

// The number is x / 20 * 31 + y / 20, so (25, 45) gives 1 * 31 + 2 = 33.
TEST_P(BlockNumbers, AreRowTimesThirtyOnePlusColumn)
{
    Maze maze;
    EXPECT_EQ(maze.GetBlockNum(POINT{GetParam().x, GetParam().y}), GetParam().number);
}

// The number is not limited to the maze: the built-in one has 10 blocks a side, yet (599, 599)
// gives 928 and (-20, 0) gives -31.
INSTANTIATE_TEST_SUITE_P(
    Points, BlockNumbers,
    ::testing::Values(BlockNumCase{25, 45, 33}, BlockNumCase{0, 0, 0}, BlockNumCase{599, 599, 29 * 31 + 29},
                      BlockNumCase{-19, -19, 0}, BlockNumCase{-20, 0, -31},
                      BlockNumCase{0, 31 * 20, 31},  // column 31 shares its number with (1, 0)
                      BlockNumCase{20, 0, 31}));
