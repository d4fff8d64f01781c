#include "shell/maze_table.h"

#include <cstdio>

MazeTable::MazeTable(TWindow& window, Maze& maze, const MazeCursor& cursor)
    : window(window), maze(maze), cursor(cursor)
{
}

void MazeTable::GetTableName(char* out, size_t size)
{
    std::snprintf(out, size, "%s", window.Title ? window.Title : "");
}

int MazeTable::GetRowCount() { return maze.GetBlocks(); }

int MazeTable::GetColumnCount() { return maze.GetBlocks(); }

void MazeTable::GetCellName(int row, int column, char* out, size_t size)
{
    std::snprintf(out, size, "row %d, column %d", row + 1, column + 1);
}

// As the window shows it: only a cell holding 1 is drawn as a wall.
void MazeTable::GetCellState(int row, int column, char* out, size_t size)
{
    const bool inside = row >= 0 && column >= 0 && row < maze.GetBlocks() && column < maze.GetBlocks();
    const bool wall = inside && maze.Cells().cell[row][column] == 1;
    std::snprintf(out, size, "%s", wall ? "wall" : "open");
}

RECT MazeTable::GetCellRect(int row, int column)
{
    const int size = maze.GetSize();
    return RECT{static_cast<int16_t>(column * size), static_cast<int16_t>(row * size),
                static_cast<int16_t>((column + 1) * size), static_cast<int16_t>((row + 1) * size)};
}

// The cursor has its block before it is first shown: a screen reader user
// starts there too.
bool MazeTable::GetFocusCell(int* row, int* column)
{
    *row = cursor.Row();
    *column = cursor.Column();
    return true;
}
