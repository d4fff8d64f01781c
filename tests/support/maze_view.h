// A maze's cells and its snapshot read as plain values through its public
// operations: the cells through Cells(), the snapshot as Restore would put
// it back (so within the maze's square only).
#pragma once

#include "maze/maze.h"

#include <cstdint>

namespace testsupport {

inline MazeCells SnapshotOf(const Maze& maze)
{
    Maze copy = maze;
    copy.Restore();
    return copy.Cells();
}

struct MazeView {
    explicit MazeView(const Maze& maze) : cells(maze.Cells()), saved(SnapshotOf(maze)) {}
    int16_t Cell(int i, int j) const { return cells.cell[i][j]; }
    int16_t SavedCell(int i, int j) const { return saved.cell[i][j]; }

    MazeCells cells;
    MazeCells saved;
};

inline int16_t CellOf(const Maze& maze, int i, int j) { return maze.Cells().cell[i][j]; }
inline int16_t SavedCellOf(const Maze& maze, int i, int j) { return SnapshotOf(maze).cell[i][j]; }

// Sets one cell as a file may hold it, through SetCells.
inline void SetCell(Maze& maze, int i, int j, int16_t value)
{
    MazeCells cells = maze.Cells();
    cells.cell[i][j] = value;
    maze.SetCells(cells);
}

}  // namespace testsupport
