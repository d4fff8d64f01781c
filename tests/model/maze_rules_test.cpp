// The rules without a window: a growth pass gives the cells a window paints,
// in its order; growth stops once a pass closes nothing; toggling stays
// inside the maze's square.
#include "maze/maze_rules.h"

#include "maze_fixture.h"

namespace {

// Only the first `count` entries are taken, and their order is kept, so that comparing with
// PaintedBlocks checks the order as well as the set.
Cells Listed(const ClosedCells& closed)
{
    Cells cells;
    for (int k = 0; k < closed.count; ++k)
        cells.emplace_back(closed.at[k].row, closed.at[k].column);
    return cells;
}

// Runs while the Mazes table is being initialised, before any test body. The fixed seed makes the
// maze repeatable from run to run with the same rand.
std::vector<std::string> RandomRows()
{
    std::srand(7);
    Maze maze;
    maze.NewMaze(30);
    maze.RandMaze();
    return MazeProbe::Rows(maze);
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct RulesCase {
    const char* name;
    std::vector<std::string> rows;
};

const RulesCase Mazes[] = {
    {"BuiltIn", BuiltInRows()},
    {"ClosedBox", ClosedBox(12)},
    {"Random30", RandomRows()},
    {"AllOpen", Solid(10, '0')},
};

// WithParamInterface adds just the parameter: PaintingTest already derives from ::testing::Test,
// and TestWithParam would bring in that base a second time.
class GrowthPassOfCells : public PaintingTest, public ::testing::WithParamInterface<RulesCase> {};

TEST_P(GrowthPassOfCells, ClosesWhatTheWindowPaintsInItsOrderPassAfterPass)
{
    Maze maze;
    MazeProbe::Load(maze, GetParam().rows);
    // One step per DoMazeIter call matches one GrowOnce call, so the two copies can be compared
    // after each pass.
    maze.SetSteps(1);
    MazeCells cells = maze.Cells();
    for (int pass = 0; pass < 60; ++pass) {
        painted.clear();
        maze.DoMazeIter(dc);
        const ClosedCells closed = GrowOnce(cells);
        ASSERT_EQ(Listed(closed), PaintedBlocks(maze.GetSize())) << "pass " << pass;
        ASSERT_EQ(cells, maze.Cells()) << "pass " << pass;
        // Leaving only after both checks means the pass that closes nothing is also shown to paint
        // nothing.
        if (closed.count == 0)
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Mazes, GrowthPassOfCells, ::testing::ValuesIn(Mazes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GrowCells, StopsAfterThePassThatClosesNothing)
{
    MazeCells cells = CellsOfRows(BuiltInRows());
    MazeCells expected = cells;
    // Counts the passes that closed something; the last call, which returns zero, ends the loop
    // uncounted. Grow does count that pass, hence the + 1 below: 5 changing passes would make it
    // return 6.
    int32_t changing = 0;
    while (GrowOnce(expected).count > 0)
        ++changing;
    ASSERT_GT(changing, 1);

    EXPECT_EQ(Grow(cells, 1000000), changing + 1) << "one pass more tells that nothing changes";
    EXPECT_EQ(cells, expected);
    MazeCells none = CellsOfRows(BuiltInRows());
    EXPECT_EQ(Grow(none, 0), 0);
    EXPECT_EQ(none, CellsOfRows(BuiltInRows()));
}

TEST(ToggleCells, FlipsInsideTheSquareAndRefusesOutside)
{
    MazeCells cells = CellsOfRows(ClosedBox(10));
    const MazeCells before = cells;
    EXPECT_TRUE(ToggleCell(cells, 4, 5));
    EXPECT_EQ(cells.cell[4][5], 1);
    EXPECT_TRUE(ToggleCell(cells, 4, 5));
    EXPECT_EQ(cells, before);
    // One step beyond each side. Rows and columns 10 still lie inside the cell array, which has
    // room for larger mazes, so it is `blocks` that must set the limit.
    for (const MazeCell outside : {MazeCell{-1, 0}, MazeCell{0, -1}, MazeCell{10, 0}, MazeCell{0, 10}}) {
        EXPECT_FALSE(ToggleCell(cells, outside.row, outside.column));
        EXPECT_EQ(cells, before);
    }
}

TEST(BlankAndRandomCells, AreWhatFileNewAndMazeRandomMake)
{
    Maze maze;
    maze.NewMaze(17);
    EXPECT_EQ(BlankCells(17), maze.Cells());

    std::srand(3);
    maze.RandMaze();
    // Seeding again replays the same numbers, so the results agree only if both ways draw them in
    // the same order.
    std::srand(3);
    MazeCells cells = BlankCells(17);
    RandomizeCells(cells, std::rand);
    EXPECT_EQ(cells, maze.Cells());
}

}  // namespace
