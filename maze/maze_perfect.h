// A perfect maze: every open block reachable, and exactly one way between
// any two of them.
#pragma once

#include "maze/maze.h"

// Replaces the maze's square with a perfect maze drawn from `random`
// (std::rand's contract: a number from 0 up), the same cells for the same
// draws. The border is wall but for one opening on the top edge and one on
// the bottom, neither in a corner, each two blocks deep as Maze > Random
// makes them. Passages are one block wide and walls one block thick; with
// an even number of blocks the last row and column of rooms are two blocks
// long, so that no band of wall is left along two sides.
void PerfectCells(MazeCells& cells, int (*random)());
