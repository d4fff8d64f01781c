#include "shell/maze_table.h"

#include <cstdio>

namespace {

// Spelled as the user reads it.
constexpr LPCSTR MazeChanged = "maze changed";

// The one cell in which two sets of cells differ; false when they differ in
// none or in more than one.
bool OneChangedCell(const MazeCells& a, const MazeCells& b, int16_t* row, int16_t* column)
{
    if (a.blocks != b.blocks)
        return false;
    int changed = 0;
    for (int16_t i = 0; i < a.blocks; ++i) {
        for (int16_t j = 0; j < a.blocks; ++j) {
            if (a.cell[i][j] != b.cell[i][j] && ++changed == 1) {
                *row = i;
                *column = j;
            }
        }
    }
    return changed == 1;
}

}  // namespace

void TellEdit(HWND window, const MazeCells& before, const MazeCells& after)
{
    int16_t row = 0, column = 0;
    if (OneChangedCell(before, after, &row, &column))
        NotifyAccessibleCellChanged(window, row, column);
    else if (after != before)
        NotifyAccessibleTableChanged(window, MazeChanged);
}

MazeTable::MazeTable(TWindow& window, Maze& maze, const MazeCursor& cursor, const MazeWayView& way)
    : window(window), maze(maze), cursor(cursor), way(way)
{
}

void MazeTable::Attach() { SetWindowAccessibleTable(window.HWindow, this); }

void MazeTable::Detach()
{
    if (window.HWindow)
        SetWindowAccessibleTable(window.HWindow, nullptr);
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
    std::snprintf(out, size, "%s", wall ? "wall" : way.Covers(row, column) ? "open, on the way" : "open");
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
