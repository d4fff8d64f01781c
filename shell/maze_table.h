// A maze window as assistive technology reads it: a table named after the
// window's caption, one cell for each block, "wall" or "open", the keyboard
// cursor's block the focused cell.
#pragma once

#include "framework/twindow.h"
#include "maze/maze.h"
#include "maze/maze_cursor.h"
#include "platform/accessibility.h"

class MazeTable : public AccessibleTable {
public:
    MazeTable(TWindow& window, Maze& maze, const MazeCursor& cursor);

    void GetTableName(char* out, size_t size) override;
    int GetRowCount() override;
    int GetColumnCount() override;
    void GetCellName(int row, int column, char* out, size_t size) override;
    void GetCellState(int row, int column, char* out, size_t size) override;
    RECT GetCellRect(int row, int column) override;
    bool GetFocusCell(int* row, int* column) override;

private:
    TWindow& window;
    Maze& maze;
    const MazeCursor& cursor;
};
