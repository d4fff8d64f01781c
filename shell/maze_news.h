// What a maze window tells a screen reader user of what just happened, in a
// few words said where the user is.
#pragma once

#include "maze/maze.h"

#include <string>

namespace MazeNews {
constexpr const char* Copied = "copied";
constexpr const char* Unchanged = "maze unchanged";
constexpr const char* NothingToUndo = "nothing to undo";
constexpr const char* NothingToRedo = "nothing to redo";
constexpr const char* Edge = "edge";
}  // namespace MazeNews

// What an edit from `before` to `after` did to the maze as a whole: "maze
// changed, 3 walls added, 1 removed"; empty when nothing changed.
std::string DescribeMazeChange(const MazeCells& before, const MazeCells& after);
// The blocks of a row or a column as the user reads them, from the left or
// the top: "row 2: wall, open, wall"; counted from 0 here.
std::string DescribeRow(const MazeCells& cells, int16_t row);
std::string DescribeColumn(const MazeCells& cells, int16_t column);
// Every row, from the top, one after another.
std::string DescribeAllRows(const MazeCells& cells);
// "block size 24"; "block size 4, the smallest" when no smaller one is
// allowed; "block size 999, the largest" likewise.
std::string DescribeBlockSize(int16_t size);
