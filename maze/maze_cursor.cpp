/*
 * Clamps each move of the cursor, relative or absolute, into the maze and works out the block's
 * pixel rectangle from the result.
 */
#include "maze/maze_cursor.h"

#include <algorithm>

namespace {

int16_t Within(int value, int16_t blocks) { return static_cast<int16_t>(std::clamp(value, 0, blocks - 1)); }

}  // namespace

void MazeCursor::MoveBy(int16_t rows, int16_t columns, int16_t blocks)
{
    MoveTo(static_cast<int16_t>(row + rows), static_cast<int16_t>(column + columns), blocks);
}

void MazeCursor::MoveTo(int16_t toRow, int16_t toColumn, int16_t blocks)
{
    row = Within(toRow, blocks);
    column = Within(toColumn, blocks);
}

RECT MazeCursor::FocusRect(int16_t size) const
{
    // At size 20, row 1, column 2 gives left 41, top 21, right 59, bottom 39.
    const int left = column * size;
    const int top = row * size;
    return RECT{static_cast<int16_t>(left + 1), static_cast<int16_t>(top + 1), static_cast<int16_t>(left + size - 1),
                static_cast<int16_t>(top + size - 1)};
}
