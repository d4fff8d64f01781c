#include "shell/maze_table.h"

#include "shell/maze_news.h"

#include <cstdio>

void TellEdit(HWND window, const MazeCells& before, const MazeCells& after, const MazeCursor& cursor)
{
    // A change of the focused cell alone is told by the cell; any other, of
    // however many cells, where the user is.
    MazeCells onlyThere = before;
    if (after.blocks == before.blocks && cursor.Row() < after.blocks && cursor.Column() < after.blocks) {
        onlyThere.cell[cursor.Row()][cursor.Column()] = after.cell[cursor.Row()][cursor.Column()];
        if (onlyThere == after && after != before) {
            NotifyAccessibleCellChanged(window, cursor.Row(), cursor.Column());
            return;
        }
    }
    const std::string words = DescribeMazeChange(before, after);
    if (!words.empty())
        NotifyAccessibleTableChanged(window, words.c_str());
}

MazeTable::MazeTable(TWindow& window, Maze& maze, const MazeCursor& cursor)
    : window(window), maze(maze), cursor(cursor)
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
