// A maze window's keyboard cursor: one block, moved by keys and clicks, kept
// inside the maze, and shown once the keyboard has been used.
#pragma once

#include "platform/winservices.h"

#include <cstdint>

class MazeCursor {
public:
    int16_t Row() const { return row; }
    int16_t Column() const { return column; }
    bool IsShown() const { return shown; }
    void Show() { shown = true; }

    // Moves by `rows` and `columns`, stopping at the edges of a maze of
    // `blocks` per side.
    void MoveBy(int16_t rows, int16_t columns, int16_t blocks);
    // Moves to the block, or to the nearest one of the maze.
    void MoveTo(int16_t toRow, int16_t toColumn, int16_t blocks);

    // Where the focus rectangle goes for blocks of `size` pixels: just inside
    // the block's outline.
    RECT FocusRect(int16_t size) const;

private:
    int16_t row = 1;  // the top-left block inside the border
    int16_t column = 1;
    bool shown = false;
};
