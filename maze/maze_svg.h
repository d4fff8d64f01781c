// A maze as an SVG picture: the same walls and colours as a window paints,
// written as text.
#pragma once

#include "maze/maze.h"
#include "maze/maze_way.h"

#include <string>

// The maze's square, blocks of `blockSize` pixels, the picture `scale` times
// as large, as a window of that pixel ratio shows it; with `way`, the way
// through over it as the window shows the way.
std::string MazeSvg(const MazeCells& cells, int16_t blockSize, double scale, const MazeWay* way = nullptr);
