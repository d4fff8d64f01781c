// Perfect mazes and the way through: every size and several seeds checked
// from outside (the open blocks as a graph), the same seed giving the same
// bytes, growth leaving exactly the way, and the way between one, none or
// several openings.
#include "maze/maze_perfect.h"
#include "maze/maze_bytes.h"
#include "maze/maze_rules.h"
#include "maze/maze_way.h"

#include "maze_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

// Seeding right before the draw makes the result depend on the arguments alone, whatever earlier
// tests took from the shared rand.
MazeCells Perfect(int16_t blocks, unsigned seed)
{
    MazeCells cells = BlankCells(blocks);
    std::srand(seed);
    PerfectCells(cells, std::rand);
    return cells;
}

// Inside this unnamed namespace the name hides the fixture's function of the same name, so calls
// here are not ambiguous. The rows must form a square, since Load reads as many characters from
// each row as there are rows.
MazeCells CellsOfRows(const std::vector<std::string>& rows)
{
    Maze maze;
    MazeProbe::Load(maze, rows);
    return maze.Cells();
}

// Blocks outside the square count as not open, so callers may ask about any neighbour without
// checking the range first. Only a 0 is open here, which suits mazes made of 0 and 1.
bool Open(const MazeCells& c, int i, int j)
{
    return i >= 0 && j >= 0 && i < c.blocks && j < c.blocks && c.cell[i][j] == 0;
}

int OpenBlocks(const MazeCells& c)
{
    int n = 0;
    for (int i = 0; i < c.blocks; ++i)
        for (int j = 0; j < c.blocks; ++j)
            n += Open(c, i, j);
    return n;
}

// Side-by-side pairs of open blocks.
int Joins(const MazeCells& c)
{
    // Looking only down and to the right counts each pair once. A two by two open square gives 4
    // joins for 4 blocks, while three blocks in a row give 2.
    int n = 0;
    for (int i = 0; i < c.blocks; ++i)
        for (int j = 0; j < c.blocks; ++j)
            n += (Open(c, i, j) && Open(c, i + 1, j)) + (Open(c, i, j) && Open(c, i, j + 1));
    return n;
}

// A flood fill with a stack. A block is pushed only when its insertion into `seen` is new, so
// loops in the maze cannot keep it running. The start is counted without asking whether it is
// open.
int ReachableFrom(const MazeCells& c, Cell from)
{
    std::set<Cell> seen{from};
    std::vector<Cell> todo{from};
    while (!todo.empty()) {
        const Cell at = todo.back();
        todo.pop_back();
        for (const Cell& next : {Cell{at.first - 1, at.second}, Cell{at.first + 1, at.second},
                                 Cell{at.first, at.second - 1}, Cell{at.first, at.second + 1}})
            if (Open(c, next.first, next.second) && seen.insert(next).second)
                todo.push_back(next);
    }
    return static_cast<int>(seen.size());
}

// Scans row by row, so an opening on the top edge comes before one on the bottom edge; the perfect
// maze test relies on that order. A corner meets two of the conditions but is listed once.
Cells BorderOpenings(const MazeCells& c)
{
    Cells openings;
    for (int i = 0; i < c.blocks; ++i)
        for (int j = 0; j < c.blocks; ++j)
            if ((i == 0 || j == 0 || i == c.blocks - 1 || j == c.blocks - 1) && Open(c, i, j))
                openings.emplace_back(i, j);
    return openings;
}

// Whether some square of two by two blocks, with its top left at (i, j) in
// rows and columns first to last, is all `value`.
bool AnySquareOf(const MazeCells& c, int16_t value, int first, int last)
{
    // `last` is not itself a top left, but the square starting at last - 1 reaches it, so `last`
    // must be a valid index.
    for (int i = first; i < last; ++i)
        for (int j = first; j < last; ++j)
            if (c.cell[i][j] == value && c.cell[i + 1][j] == value && c.cell[i][j + 1] == value &&
                c.cell[i + 1][j + 1] == value)
                return true;
    return false;
}

// Bytes are taken as unsigned char so that values above 0x7F are not sign-extended before the xor.
// The product wraps at 64 bits, and the expected numbers in GivesTheseBytesForTheseSeeds hold only
// for exactly this arithmetic.
uint64_t Fnv1a(const std::string& bytes)
{
    uint64_t h = 1469598103934665603ull;
    for (unsigned char b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

// Only the first `length` entries belong to the way; they are kept in walking order, from one
// opening to the other.
Cells WayOf(const MazeWay& way)
{
    Cells cells;
    for (int k = 0; k < way.length; ++k)
        cells.emplace_back(way.at[k].row, way.at[k].column);
    return cells;
}

struct PerfectCase {
    int16_t blocks;
    unsigned seed;
};

std::vector<PerfectCase> EverySizeSeveralSeeds()
{
    std::vector<PerfectCase> cases;
    // The largest 32-bit seed is there for the edge of the range: where the next seed is tried as
    // well, adding 1 to it wraps to 0, which is well defined for unsigned values.
    for (int16_t blocks = Minblocks; blocks <= Maxblocks; ++blocks)
        for (unsigned seed : {1u, 2u, 77u, 4294967295u})
            cases.push_back({blocks, seed});
    return cases;
}

class PerfectMazes : public ::testing::TestWithParam<PerfectCase> {};

TEST_P(PerfectMazes, HaveTwoOpeningsReachEveryOpenBlockAndNoLoop)
{
    const MazeCells c = Perfect(GetParam().blocks, GetParam().seed);
    const int n = c.blocks, last = n - 1;
    const Cells openings = BorderOpenings(c);
    // Must stop the test on failure, because the lines below index both openings.
    ASSERT_EQ(openings.size(), 2u);
    EXPECT_EQ(openings[0].first, 0) << "one opening on the top edge";
    EXPECT_EQ(openings[1].first, last) << "one on the bottom edge";
    for (const Cell& o : openings) {
        EXPECT_GT(o.second, 0) << "not in a corner";
        EXPECT_LT(o.second, last) << "not in a corner";
        EXPECT_TRUE(Open(c, o.first == 0 ? 1 : last - 1, o.second)) << "two blocks deep, as Maze > Random opens";
    }
    // A connected set of n blocks needs at least n - 1 joins, and each join beyond that closes a
    // loop. Reaching all blocks and counting exactly open - 1 joins therefore proves a tree, with
    // a single path between any two blocks.
    const int open = OpenBlocks(c);
    EXPECT_EQ(ReachableFrom(c, openings[0]), open) << "every open block reached";
    EXPECT_EQ(Joins(c), open - 1) << "connected with one join fewer than blocks: no loop";
    EXPECT_FALSE(AnySquareOf(c, 0, 0, last)) << "passages one block wide";
    // The border is left out of this check: with 10 blocks, `last` is 9 and the top left corners
    // run from 1 to 7, so the squares cover rows and columns 1 to 8.
    EXPECT_FALSE(AnySquareOf(c, 1, 1, last - 1)) << "walls inside one block thick";
    // Of any three blocks in a row along these two lines at least one must be open. An even size
    // whose last inner row or column was left as solid wall would fail here.
    for (int k = 1; k < last; ++k) {
        // The row and column next to the border are part of the maze, even sizes too.
        EXPECT_TRUE(Open(c, last - 1, k) || Open(c, last - 1, k + 1) || Open(c, last - 1, k - 1)) << k;
        EXPECT_TRUE(Open(c, k, last - 1) || Open(c, k + 1, last - 1) || Open(c, k - 1, last - 1)) << k;
    }
}

TEST_P(PerfectMazes, GrownToRestLeaveExactlyTheirWay)
{
    MazeCells c = Perfect(GetParam().blocks, GetParam().seed);
    // The way has to be found first, because Grow changes the cells in place.
    const MazeWay way = FindWay(c);
    ASSERT_EQ(way.outcome, WayOutcome::Found);
    // The pass count is only an upper limit; Grow ends by itself after a pass that closes nothing.
    Grow(c, 10000);
    const Cells onWay = WayOf(way);
    const std::set<Cell> wayBlocks(onWay.begin(), onWay.end());
    // Comparing both facts for each block catches a dead end left open as well as a block of the
    // way wrongly closed.
    for (int i = 0; i < c.blocks; ++i)
        for (int j = 0; j < c.blocks; ++j)
            EXPECT_EQ(Open(c, i, j), wayBlocks.count({i, j}) == 1) << i << "," << j;
}

TEST_P(PerfectMazes, AreTheSameForTheSameSeed)
{
    // Each call seeds anew, so the second maze does not continue the number sequence of the first.
    EXPECT_EQ(Perfect(GetParam().blocks, GetParam().seed), Perfect(GetParam().blocks, GetParam().seed));
    EXPECT_NE(Perfect(GetParam().blocks, GetParam().seed), Perfect(GetParam().blocks, GetParam().seed + 1));
}

INSTANTIATE_TEST_SUITE_P(EverySize, PerfectMazes, ::testing::ValuesIn(EverySizeSeveralSeeds()),
                         [](const ::testing::TestParamInfo<PerfectCase>& info) {
                             // Size and seed together make each name unique, as the test library
                             // requires: 20 blocks with seed 77 gives "20_seed77".
                             return std::to_string(info.param.blocks) + "_seed" + std::to_string(info.param.seed);
                         });

// The bytes a seed gives are part of what a user can rely on: a maze passed
// on as "--perfect 20 --seed 7" must be the same maze everywhere.
TEST(PerfectMaze, GivesTheseBytesForTheseSeeds)
{
    // The hash is taken over the formatted text, so a change in the order of random draws, in the
    // carving or in the maze file format would each alter it.
    EXPECT_EQ(Fnv1a(FormatMaze(Perfect(20, 7))), 2064354228993618223u);
    EXPECT_EQ(Fnv1a(FormatMaze(Perfect(11, 1))), 17851487264025537105u);
}

TEST(PerfectMaze, AsAMazeSetsTheSnapshotAsRandomDoes)
{
    Maze maze;
    maze.NewMaze(16);
    // Seeded after NewMaze and right before PerfectMaze, so that the maze draws from the start of
    // the sequence, just as Perfect(16, 5) does.
    std::srand(5);
    maze.PerfectMaze();
    EXPECT_EQ(maze.Cells(), Perfect(16, 5));
    EXPECT_EQ(testsupport::SnapshotOf(maze), maze.Cells());
}

TEST(PerfectMaze, LeavesCellsOfNoMazeSizeAlone)
{
    // Nine blocks is a size that PerfectCells must refuse by leaving the cells exactly as they
    // came.
    MazeCells cells = BlankCells(9);
    const MazeCells before = cells;
    PerfectCells(cells, std::rand);
    EXPECT_EQ(cells, before);
}

// ---- The way ----------------------------------------------------------------

TEST(Way, OfTheBuiltInMazeGoesFromTheTopOpeningToTheBottomOne)
{
    const MazeWay way = FindWay(CellsOfRows(BuiltInRows()));
    ASSERT_EQ(way.outcome, WayOutcome::Found);
    const Cells cells = WayOf(way);
    EXPECT_EQ(cells.front(), Cell(0, 1));
    EXPECT_EQ(cells.back(), Cell(9, 4));
    // The length counts blocks, both openings included, so 25 blocks are 24 steps. The straight
    // distance is only 9 rows and 3 columns, or 13 blocks, so this way has to wind.
    EXPECT_EQ(way.length, 25);
    // The row and column differences must add up to 1, which rules out diagonal moves, jumps and a
    // block listed twice in a row.
    for (size_t k = 1; k < cells.size(); ++k)
        EXPECT_EQ(std::abs(cells[k].first - cells[k - 1].first) + std::abs(cells[k].second - cells[k - 1].second), 1)
            << "step " << k;
}

TEST(Way, TakesTheShorterOfTwo)
{
    const MazeWay way = FindWay(CellsOfRows({
        "1101111111",
        "1000000001",
        "1011111101",
        "1011111101",
        "1000000001",
        "1111011101",
        "1111011101",
        "1111000001",
        "1111111101",
        "1111111101",
    }));
    ASSERT_EQ(way.outcome, WayOutcome::Found);
    // Along row 1 and down column 8: 16 blocks; by the left, row 4 and
    // column 4 it would be 18.
    EXPECT_EQ(way.length, 16);
    // Block (2, 8) lies on the shorter branch only, as the longer one goes down column 1 to row 4.
    // Finding it shows which branch was taken, not just that the length fits.
    const Cells cells = WayOf(way);
    EXPECT_EQ(cells.back(), Cell(9, 8));
    EXPECT_NE(std::find(cells.begin(), cells.end(), Cell(2, 8)), cells.end());
}

// `openings` is expected in every case, also when there are exactly two and the trouble lies
// between them. `words` is compared as a whole, so rewording DescribeWay means changing the table.
struct NoWayCase {
    const char* name;
    std::vector<std::string> rows;
    WayOutcome outcome;
    int16_t openings;
    const char* words;
};

// The first three cases differ in the number of border openings, 0, 1 and 3, each with its own
// sentence. The last has the right number, but the solid row 4 cuts the square in two, so the
// search itself has to fail.
const NoWayCase NoWays[] = {
    {"WalledOff", Solid(10, '1'), WayOutcome::NotTwoOpenings, 0,
     "There is no way through: the border has no opening."},
    {"OneOpening",
     {"1111111111", "1000000001", "1000000001", "1000000001", "1000000000", "1000000001", "1000000001", "1000000001",
      "1000000001", "1111111111"},
     WayOutcome::NotTwoOpenings, 1, "There is no way through: the border has only one opening."},
    {"ThreeOpenings",
     {"1101101111", "1000000001", "1000000001", "1000000001", "1000000001", "1000000001", "1000000001", "1000000001",
      "1000000001", "1111011111"},
     WayOutcome::NotTwoOpenings, 3,
     "There is no way through: the border has 3 openings, and the way goes between two."},
    {"TwoOpeningsApart",
     {"1101111111", "1000000001", "1000000001", "1000000001", "1111111111", "1000000001", "1000000001", "1000000001",
      "1000000001", "1111111011"},
     WayOutcome::NoWay, 2,
     "There is no way through: no open path joins the two openings."},
};

class NoWay : public ::testing::TestWithParam<NoWayCase> {};

TEST_P(NoWay, IsFoundAndSaidWhy)
{
    const MazeWay way = FindWay(CellsOfRows(GetParam().rows));
    EXPECT_EQ(way.outcome, GetParam().outcome);
    EXPECT_EQ(way.openings, GetParam().openings);
    // Has to stay an array: sizeof then gives the 160 bytes that DescribeWay may fill, where a
    // pointer would give only its own size.
    char words[160];
    DescribeWay(way, words, sizeof words);
    EXPECT_STREQ(words, GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(Mazes, NoWay, ::testing::ValuesIn(NoWays),
                         [](const ::testing::TestParamInfo<NoWayCase>& info) { return info.param.name; });

TEST(Way, ThroughAnyCellThatIsNotOneIsOpenAsTheWindowDrawsIt)
{
    MazeCells cells = CellsOfRows(BuiltInRows());
    // Block (1, 1) is the only one that continues from the top opening at (0, 1), whose side
    // neighbours are walls. If a 7 were taken for a wall, there would be no way at all.
    cells.cell[1][1] = 7;  // read from a file: drawn open
    EXPECT_EQ(FindWay(cells).outcome, WayOutcome::Found);
}

}  // namespace
