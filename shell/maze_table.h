// A maze window as assistive technology reads it: a table named after the
// window's caption, one cell for each block, "wall" or "open", the keyboard
// cursor's block the focused cell, "on the way" the blocks of the way shown;
// and what it is told of each edit.
#pragma once

#include "framework/twindow.h"
#include "maze/maze.h"
#include "maze/maze_cursor.h"
#include "shell/maze_way_view.h"
#include "platform/windows/accessibility.h"

class MazeTable : public AccessibleTable {
public:
    MazeTable(TWindow& window, Maze& maze, const MazeCursor& cursor, const MazeWayView& way);

    // The table is the one a screen reader finds in the window, from when
    // the window is on the screen until it goes.
    void Attach();
    void Detach();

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
    const MazeWayView& way;
};

// Tells a screen reader of an edit from `before` to `after`: the focused
// cell when it alone changed; how the maze changed when any other did,
// however many; nothing when none did.
void TellEdit(HWND window, const MazeCells& before, const MazeCells& after, const MazeCursor& cursor);
