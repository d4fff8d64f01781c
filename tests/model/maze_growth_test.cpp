// The growth rule: which cells each pass closes, in which order they are
// painted, and that a call leaves everything but the grid as it was.
#include "maze_fixture.h"

namespace {

// Takes the rows by value, so the caller's maze keeps its walls. The openings must lie inside the
// rows, as no index is checked.
std::vector<std::string> WithOpenings(std::vector<std::string> rows, const Cells& openings)
{
    for (const Cell& c : openings)
        rows[c.first][c.second] = '0';
    return rows;
}

// Both ends of each range are included, and the cells come row by row, the order in which a pass
// paints: Block(8, 8, 1, 6) gives the six cells from (8, 1) to (8, 6).
Cells Block(int rowFrom, int rowTo, int colFrom, int colTo)
{
    Cells cells;
    for (int i = rowFrom; i <= rowTo; ++i)
        for (int j = colFrom; j <= colTo; ++j)
            cells.emplace_back(i, j);
    return cells;
}

Cells Concat(Cells a, const Cells& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

}  // namespace

class Growth : public PaintingTest {
protected:
    // Runs one-pass calls until a pass changes nothing; gives the blocks
    // painted by each pass.
    std::vector<Cells> PassByPass(Maze& maze)
    {
        maze.SetSteps(1);
        std::vector<Cells> passes;
        do {
            // `painted` keeps growing over the whole test, so a pass is the part of the record
            // added after this point.
            const size_t before = painted.size();
            maze.DoMazeIter(dc);
            Cells pass = PaintedBlocks(maze.GetSize());
            passes.emplace_back(pass.begin() + static_cast<long>(before), pass.end());
        } while (!passes.back().empty() && passes.size() < 100);
        return passes;
    }

    static std::vector<size_t> Counts(const std::vector<Cells>& passes)
    {
        std::vector<size_t> counts;
        for (const Cells& p : passes)
            counts.push_back(p.size());
        return counts;
    }
};

struct GrowthCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<size_t> changesPerPass;
};

void PrintTo(const GrowthCase& c, std::ostream* os) { *os << c.name; }

// Growth is already a GoogleTest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class GrowthPasses : public Growth, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(GrowthPasses, ChangeTheExpectedNumberOfCellsEachPassUntilNothingApplies)
{
    Maze maze;
    MazeProbe::Load(maze, GetParam().rows);
    EXPECT_EQ(Counts(PassByPass(maze)), GetParam().changesPerPass);
}

TEST_P(GrowthPasses, OneCallOfManyPassesEqualsManyCallsOfOnePass)
{
    Maze byOne, atOnce;
    MazeProbe::Load(byOne, GetParam().rows);
    MazeProbe::Load(atOnce, GetParam().rows);
    Cells expected;
    for (const Cells& pass : PassByPass(byOne))
        expected = Concat(expected, pass);
    // Drops what the one-pass maze painted, so that the comparison below sees only the blocks of
    // the single call.
    painted.clear();

    // More passes than any of the cases needs, the longest being ten with its empty one, so the
    // surplus must change and paint nothing.
    atOnce.SetSteps(99);
    atOnce.DoMazeIter(dc);

    EXPECT_EQ(PaintedBlocks(20), expected);
    EXPECT_EQ(MazeProbe::Rows(atOnce), MazeProbe::Rows(byOne));
}

// The counts add up to the cells closed: 49 + 7 * 2 + 1 = 64 is the whole 8 by 8 interior of the
// closed box, while the built-in maze loses 16 of its 41 open cells.
INSTANTIATE_TEST_SUITE_P(
    Mazes, GrowthPasses,
    ::testing::Values(GrowthCase{"ClosedBox", ClosedBox(10), {49, 2, 2, 2, 2, 2, 2, 2, 1, 0}},
                      GrowthCase{"BoxWithTwoOpenings", WithOpenings(ClosedBox(10), {{0, 1}, {9, 8}}),
                                 {13, 11, 9, 7, 5, 3, 1, 0}},
                      GrowthCase{"BuiltIn", BuiltInRows(), {6, 4, 3, 1, 1, 1, 0}}),
    [](const ::testing::TestParamInfo<GrowthCase>& info) { return std::string(info.param.name); });

TEST_F(Growth, ClosedBoxFillsTheCornerAreaFirstThenClosesTheCorridorFromBothEnds)
{
    Maze maze;
    MazeProbe::Load(maze, ClosedBox(10));
    const std::vector<Cells> passes = PassByPass(maze);
    ASSERT_EQ(passes.size(), 10u);
    // (1, 1) has walls to the north and west and an open square to the south-east. Once filled it
    // is the west wall of (1, 2), which then passes the same test, so the corner test reads the
    // grid as it changes and the fill crosses the area in one pass.
    EXPECT_EQ(passes[0], Block(1, 7, 1, 7)) << "49 corner fills in row order";
    // (1, 8) now has three walls. Closing it gives (2, 8) its third, yet that cell waits for the
    // next pass: wall sums are taken from the grid as it stood when the pass began.
    EXPECT_EQ(passes[1], (Cells{{1, 8}, {8, 1}}));
    EXPECT_EQ(passes[2], (Cells{{2, 8}, {8, 2}}));
    // The two arms of the corridor lose seven cells each and meet here, where the last cell has
    // walls on all four sides; more than three walls also closes a cell.
    EXPECT_EQ(passes[8], (Cells{{8, 8}}));
    EXPECT_EQ(MazeProbe::Rows(maze), Solid(10, '1'));
}

TEST_F(Growth, BoxWithTwoOpeningsFillsDownTheRightThenAlongTheBottom)
{
    Maze maze;
    MazeProbe::Load(maze, WithOpenings(ClosedBox(10), {{0, 1}, {9, 8}}));
    // No SetSteps call is needed, since a new maze runs one pass per call; a second pass would
    // close 11 more cells.
    maze.DoMazeIter(dc);
    EXPECT_EQ(PaintedBlocks(20), Concat(Block(1, 7, 8, 8), Block(8, 8, 1, 6)));
    EXPECT_EQ(testsupport::CellOf(maze, 1, 1), 0) << "its N is the opening";
    // Once (7, 8) is filled, the square to the north-east of this cell is no longer open, so the
    // fill along the bottom stops at (8, 6). (8, 8) stays because the opening lies south of it.
    EXPECT_EQ(testsupport::CellOf(maze, 8, 7), 0);
    EXPECT_EQ(testsupport::CellOf(maze, 8, 8), 0);
}

TEST_F(Growth, BuiltInMazeEndsAsOnePathBetweenItsOpenings)
{
    Maze maze;
    const std::vector<Cells> passes = PassByPass(maze);
    ASSERT_EQ(passes.size(), 7u);
    // These are the dead ends of the maze, each with three walls around it. Later passes eat back
    // along the same branches: (8, 1) and (5, 1) go first, then (6, 1), then (7, 1), and from
    // there along row 7 to (7, 4).
    EXPECT_EQ(passes[0], (Cells{{1, 8}, {5, 1}, {5, 3}, {5, 8}, {8, 1}, {8, 8}}));
    EXPECT_EQ(passes[1], (Cells{{4, 3}, {4, 8}, {6, 1}, {7, 8}}));
    EXPECT_EQ(passes[2], (Cells{{3, 8}, {7, 1}, {7, 7}}));
    EXPECT_EQ(passes[3], (Cells{{7, 2}}));
    EXPECT_EQ(passes[4], (Cells{{7, 3}}));
    EXPECT_EQ(passes[5], (Cells{{7, 4}}));
    // What is left is one path, one cell wide, from (0, 1) to (9, 4): the two
    // openings have one open neighbour each, every other open cell two.
    int open = 0;
    for (int i = 0; i < 10; ++i)
        for (int j = 0; j < 10; ++j) {
            if (testsupport::CellOf(maze, i, j) != 0)
                continue;
            ++open;
            int neighbours = 0;
            for (const Cell& d : Cells{{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const int y = i + d.first, x = j + d.second;
                // Positions outside the grid do not count as open, which leaves an opening on the
                // edge with its one neighbour inside.
                neighbours += y >= 0 && y < 10 && x >= 0 && x < 10 && testsupport::CellOf(maze, y, x) == 0;
            }
            const bool opening = (i == 0 && j == 1) || (i == 9 && j == 4);
            EXPECT_EQ(neighbours, opening ? 1 : 2) << i << "," << j;
        }
    EXPECT_EQ(open, 25);
}

TEST_F(Growth, PaintsEachNewWallAsARoundedBlockInTheWallColour)
{
    Maze maze;
    maze.DoMazeIter(dc);  // closes (1, 8) first: x 160..179, y 20..39
    EXPECT_EQ(PixelAt(170, 30), ToRgb(WallColor));
    EXPECT_EQ(PixelAt(160, 30), OpaquePixel(0, 0, 0)) << "outlined with the DC's pen";
    EXPECT_EQ(PixelAt(160, 20), Background) << "the 2 by 2 corner leaves the corner pixel";
    EXPECT_EQ(PixelAt(170, 50), Background) << "(2, 8) was a wall already and is not painted";
}

TEST_F(Growth, AMazeOnWhichNoTestHoldsRunsOnePassAndPaintsNothing)
{
    Maze maze;
    maze.SetSteps(99);
    MazeProbe::Load(maze, Solid(10, '1'));
    maze.DoMazeIter(dc);
    EXPECT_TRUE(painted.empty());
    EXPECT_EQ(MazeProbe::Rows(maze), Solid(10, '1'));
}

TEST_F(Growth, OtherCellValuesCountInTheSumButNeverAsOneOrZeroInACornerTest)
{
    Maze maze;
    std::vector<std::string> rows = Solid(10, '1');
    rows[2][1] = rows[2][2] = rows[2][3] = '0';
    rows[1][2] = '2';  // (2, 2): N 2 + S 1 makes three walls although only S is 1
    rows[6][6] = rows[6][7] = rows[7][6] = rows[7][7] = '0';
    MazeProbe::Load(maze, rows);
    // (6, 6) would be the walled corner of an open square if its N were 1.
    testsupport::SetCell(maze, 5, 6, -1);

    maze.DoMazeIter(dc);

    EXPECT_EQ(testsupport::CellOf(maze, 2, 2), 1);
    EXPECT_EQ(testsupport::CellOf(maze, 1, 2), 2) << "a cell holding 2 never changes";
    EXPECT_EQ(testsupport::CellOf(maze, 6, 6), 0) << "-1 to the north is no wall for the corner test";
}

TEST_F(Growth, ChangesOnlyTheGridAndRestoreBringsTheSnapshotBack)
{
    Maze maze;
    maze.SetSteps(99);
    maze.SetSize(13);
    maze.SetName("g.maz");
    maze.DoMazeIter(dc);
    EXPECT_EQ(MazeProbe::Rows(maze, true), BuiltInRows());
    EXPECT_EQ(maze.GetBlocks(), 10);
    EXPECT_EQ(maze.GetSteps(), 99);
    // The block size is measured through GetBlockNum, so this also shows that hit testing still
    // uses 13 pixels after the growth.
    EXPECT_EQ(MazeProbe::Width(maze), 13);
    EXPECT_EQ(MazeProbe::Height(maze), 13);
    EXPECT_STREQ(maze.GetName(), "g.maz");
    maze.Restore();
    EXPECT_EQ(MazeProbe::Rows(maze), BuiltInRows());
}

TEST(GrowthWithoutDC, StillGrowsTheGrid)
{
    Maze maze;
    maze.SetSteps(99);
    maze.DoMazeIter(nullptr);
    // (7, 4) is the last cell to close, in the sixth pass, so a wall here shows that the passes
    // ran to the end without a DC.
    EXPECT_EQ(testsupport::CellOf(maze, 7, 4), 1);
    EXPECT_EQ(LiveBrushCount(), 0);
}
