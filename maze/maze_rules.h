// The maze's rules as functions of its cells, with no window and no
// painting: what a click, a growth pass, Maze > Random and Maze > Restore do.
// The maze and the headless command line both go through these.
#pragma once

#include "maze/maze.h"

#include <cstdint>

struct MazeCell {
    int16_t row;
    int16_t column;
};

// The cells one growth pass closed, in the order a window paints them.
struct ClosedCells {
    int16_t count = 0;
    MazeCell at[(Maxblocks - 2) * (Maxblocks - 2)];
};

// Opens a wall or walls an open block; false, changing nothing, outside the
// maze's square.
bool ToggleCell(MazeCells& cells, int16_t row, int16_t column);

// One pass of the growth rule over the inner blocks: an open block with three
// walls beside it, or walled in at a corner, is closed.
ClosedCells GrowOnce(MazeCells& cells);

// Up to `passes` passes, stopping after the first that closes nothing, since
// every later one would close nothing as well. Returns the passes made.
int32_t Grow(MazeCells& cells, int32_t passes);

// A maze of `blocks` blocks walled all round but for a door left and right
// in the middle row, as File > New makes it.
MazeCells BlankCells(int16_t blocks);

// Maze > Random over the maze's square: a wall border with one opening at
// the top and one at the bottom, the inside drawn from `random` (std::rand's
// contract: a number from 0 up).
void RandomizeCells(MazeCells& cells, int (*random)());

// Maze > Restore: the maze's square as `saved` holds it.
void RestoreCells(MazeCells& cells, const MazeCells& saved);
