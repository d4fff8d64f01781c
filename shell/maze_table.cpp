#include "shell/maze_table.h"

#include "platform/scrolling.h"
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

// Where the view has it, in sight or not.
RECT MazeTable::GetCellRect(int row, int column)
{
    const int size = maze.GetSize();
    const int x = column * size - GetScrollPos(window.HWindow, SB_HORZ);
    const int y = row * size - GetScrollPos(window.HWindow, SB_VERT);
    return RECT{static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + size),
                static_cast<int16_t>(y + size)};
}

// The cursor has its block before it is first shown: a screen reader user
// starts there too.
bool MazeTable::GetFocusCell(int* row, int* column)
{
    *row = cursor.Row();
    *column = cursor.Column();
    return true;
}
