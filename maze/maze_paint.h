// How a maze looks: its walls painted into any device context, a window's or
// an off-screen one, so that what the window shows and what leaves it as a
// picture are the same pixels.
#pragma once

#include "maze/maze.h"
#include "maze/maze_rules.h"

// Every wall of `cells`, each block `width` by `height` pixels, onto the
// background already in the DC, its inside in `wall`.
void PaintMazeCells(HDC dc, const MazeCells& cells, int16_t width, int16_t height, COLORREF wall = WallColor);

// The walls one growth pass closed, in its order.
void PaintWalls(HDC dc, const ClosedCells& closed, int16_t width, int16_t height);

// The one block at (row, column) as `cells` now hold it: a wall, or open
// in the DC's background colour.
void PaintBlock(HDC dc, const MazeCells& cells, MazeCell block, int16_t width, int16_t height);
