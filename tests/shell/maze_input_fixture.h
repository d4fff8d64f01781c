// Keys and the mouse on a maze window as a user gives them: through the
// window system's own path, so that modifiers and the queue are as in use.
#pragma once

#include "shell_fixture.h"

#include <QPoint>
#include <Qt>

#include <string>
#include <utility>
#include <vector>

class MazeInputTest : public ShellTest {
protected:
    // Dispatches every message that is waiting, paints included, as the
    // application's loop does.
    static void Pump();

    // Presses and releases the key on the window's client area.
    static void Key(TMyMDIChild* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Lets go of Shift, as at the end of a stroke of Shift+arrow keys.
    static void ReleaseShift(TMyMDIChild* window);
    static void Keys(TMyMDIChild* window, const std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>& keys);

    // A click, and a drag through the blocks, by row and column.
    static void Click(TMyMDIChild* window, int row, int column, Qt::MouseButton button = Qt::LeftButton);
    static void Drag(TMyMDIChild* window, const std::vector<std::pair<int, int>>& blocks);

    // The window's client pixel, as 0xRRGGBB.
    static COLORREF Pixel(TMyMDIChild* window, int x, int y);
    // Every pixel of the block, row by row.
    static std::vector<COLORREF> BlockPixels(TMyMDIChild* window, int row, int column);

    // The maze as the window shows it, read at the centre of each block: "1"
    // wall, "0" white, "?" anything else.
    static std::vector<std::string> ShownRows(TMyMDIChild* window);

    static QPoint CentreOf(TMyMDIChild* window, int row, int column);
};
