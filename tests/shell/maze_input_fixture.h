// Keys and the mouse on a maze window as a user gives them: through the
// window system's own path, so that modifiers and the queue are as in use.
#pragma once

#include "shell_fixture.h"

#include "platform/windows/message_queue.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// A key ('A' to 'Z', or a HostKey) and the modifiers held down with it
// (ShiftDown, ControlDown, AltDown).
using Keystroke = std::pair<int, uint8_t>;
// With the modifiers: the key is the keypad's.
constexpr uint8_t OnKeypad = 0x80;

enum class MouseButton { Left, Right };

class MazeInputTest : public ShellTest {
protected:
    // Dispatches every message that is waiting, paints included, as the
    // application's loop does.
    static void Pump();

    // Presses and releases the key ('A' to 'Z', '0' to '9' or a HostKey) on
    // the window's client area.
    static void Key(TMyMDIChild* window, int key, uint8_t modifiers = 0);
    // Lets go of Shift, as at the end of a stroke of Shift+arrow keys.
    static void ReleaseShift(TMyMDIChild* window);
    static void Keys(TMyMDIChild* window, const std::vector<Keystroke>& keys);

    // A click, and a drag through the blocks, by row and column.
    static void Click(TMyMDIChild* window, int row, int column, MouseButton button = MouseButton::Left);
    static void Drag(TMyMDIChild* window, const std::vector<std::pair<int, int>>& blocks);

    // The window's client pixel, as 0xRRGGBB.
    static COLORREF Pixel(TMyMDIChild* window, int x, int y);
    // Every pixel of the block, row by row.
    static std::vector<COLORREF> BlockPixels(TMyMDIChild* window, int row, int column);

    // The maze as the window shows it, read at the centre of each block: "1"
    // wall, "0" white, "?" anything else.
    static std::vector<std::string> ShownRows(TMyMDIChild* window);

    // The client point at the centre of the block.
    static POINT CentreOf(TMyMDIChild* window, int row, int column);
};
