/*
 * Changes a maze's cells in place, with 1 for a wall and 0 for an open block. Grow repeats
 * GrowOnce, which also hands back the blocks it closed so that a caller can paint just those.
 * Random numbers come in through a function argument, so equal draws give equal mazes.
 */
#include "maze/maze_rules.h"

namespace {

typedef int16_t Grid[Maxblocks][Maxblocks];

// The growth rule's tests for the open cell (i, j). The three-wall test reads
// the cells as the pass found them; the corner tests read the working copy,
// which already holds the walls added earlier in this pass.
bool ThreeWalls(const Grid& g, int i, int j)
{
    // Reads all four neighbours unchecked, so (i, j) must not lie on the border.
    const int16_t sum = static_cast<int16_t>(g[i - 1][j] + g[i + 1][j] + g[i][j + 1] + g[i][j - 1]);
    return sum >= 3;
}

bool WalledCorner(const Grid& w, int i, int j)
{
    const int16_t n = w[i - 1][j], s = w[i + 1][j], e = w[i][j + 1], west = w[i][j - 1];
    const int16_t ne = w[i - 1][j + 1], se = w[i + 1][j + 1], sw = w[i + 1][j - 1], nw = w[i - 1][j - 1];
    // With walls above and to the left, the right and lower neighbours must be open and still meet
    // through the open south-east block. Closing (i, j) then leaves a way round it. The other
    // three cases are this one turned.
    const bool cornerNW = n == 1 && west == 1 && e == 0 && s == 0 && se == 0;
    const bool cornerSE = s == 1 && e == 1 && n == 0 && west == 0 && nw == 0;
    const bool cornerSW = s == 1 && west == 1 && n == 0 && e == 0 && ne == 0;
    const bool cornerNE = n == 1 && e == 1 && s == 0 && west == 0 && sw == 0;
    return cornerNW || cornerSE || cornerSW || cornerNE;
}

}  // namespace

bool ToggleCell(MazeCells& cells, int16_t row, int16_t column)
{
    if (row < 0 || column < 0 || row > cells.blocks - 1 || column > cells.blocks - 1)
        return false;
    cells.cell[row][column] = cells.cell[row][column] == 0 ? 1 : 0;
    return true;
}

ClosedCells GrowOnce(MazeCells& cells)
{
    ClosedCells closed;
    // Judging three walls by this copy makes a straight dead end running right shrink by one block
    // a pass; read from the live cells, it would fill up in a single scan.
    const MazeCells before = cells;
    const int16_t blocks = SideOf(cells);
    // Border blocks are left out because the tests look one block further each way; it also means
    // growth never closes an opening in the border.
    for (int16_t i = 1; i < blocks - 1; ++i)
        for (int16_t j = 1; j < blocks - 1; ++j) {
            if (before.cell[i][j] != 0)
                continue;
            if (ThreeWalls(before.cell, i, j) || WalledCorner(cells.cell, i, j)) {
                cells.cell[i][j] = 1;
                closed.at[closed.count++] = MazeCell{i, j};
            }
        }
    return closed;
}

int32_t Grow(MazeCells& cells, int32_t passes)
{
    int32_t made = 0;
    while (made < passes) {
        // The pass that closes nothing counts as well: if the third of 10 closes none, the result
        // is 3. With `passes` zero or negative it is 0.
        ++made;
        if (GrowOnce(cells).count == 0)
            break;
    }
    return made;
}

MazeCells BlankCells(int16_t blocks)
{
    MazeCells cells{};
    cells.blocks = blocks;
    const int16_t side = SideOf(cells);
    for (int16_t i = 0; i < side; ++i)
        for (int16_t j = 0; j < side; ++j)
            cells.cell[i][j] = 1;
    if (side > 0) {
        // An even side takes the lower of its two middle rows: 6 gives row 3.
        const int16_t r = side / 2;
        cells.cell[r][0] = cells.cell[r][side - 1] = 0;
    }
    return cells;
}

void RandomizeCells(MazeCells& cells, int (*random)())
{
    const int16_t blocks = SideOf(cells);
    // A side of 2 would make the modulus below zero.
    if (blocks < 3)
        return;
    const int16_t last = blocks - 1;
    // Border blocks use no draw, so a side of 20 takes 18 * 18 draws here, row by row, then two
    // for the openings. Changing that order changes the maze a given sequence produces.
    for (int16_t i = 0; i < blocks; ++i)
        for (int16_t j = 0; j < blocks; ++j) {
            const bool border = i == 0 || i == last || j == 0 || j == last;
            cells.cell[i][j] = border ? 1 : static_cast<int16_t>(random() % 2);
        }
    // For a side of 20 this gives columns 1 to 18, never a corner. The block behind is opened too,
    // as the random fill may have walled it.
    const int16_t h1 = static_cast<int16_t>(random() % (blocks - 2) + 1);
    cells.cell[0][h1] = cells.cell[1][h1] = 0;
    const int16_t h2 = static_cast<int16_t>(random() % (blocks - 2) + 1);
    cells.cell[last][h2] = cells.cell[last - 1][h2] = 0;
}

void RestoreCells(MazeCells& cells, const MazeCells& saved)
{
    // The side is that of `cells`, whose `blocks` stays as it is.
    const int16_t blocks = SideOf(cells);
    for (int16_t i = 0; i < blocks; ++i)
        for (int16_t j = 0; j < blocks; ++j)
            cells.cell[i][j] = saved.cell[i][j];
}
