// Keys and the mouse injected into the headless driver, as the Qt driver
// would queue them: the same virtual keys (the core's table of them, which
// the Qt driver reports through), modifiers and client points.
#include "maze_input_fixture.h"

#include "platform/headless/headless_driver.h"
#include "platform/windows/host_keys.h"
#include "platform/windows/window_system.h"

namespace {

// Turns the fixture's key presses, clicks and drags into input for the headless driver, and pumps
// afterwards so that it is handled before the call returns. Whatever must happen while a mouse
// loop is already running is handed to Then before that pump. The Qt fixture defines the same
// members, so one test program can link only one of the two.
HeadlessDriver& Host() { return static_cast<HeadlessDriver&>(TheWindowSystem().Driver()); }

}  // namespace

void MazeInputTest::Key(TMyMDIChild* window, int key, uint8_t modifiers)
{
    const WPARAM virtualKey = VirtualKeyOf(key, modifiers & OnKeypad);
    ASSERT_NE(virtualKey, 0u) << "a key no window hears of";
    const uint8_t state = modifiers & ~OnKeypad;
    Host().Key(window->HWindow, virtualKey, true, state);
    Host().Key(window->HWindow, virtualKey, false, state);
    Pump();
}

void MazeInputTest::ReleaseShift(TMyMDIChild* window)
{
    Host().Key(window->HWindow, VK_SHIFT, false, 0);
    Pump();
}

void MazeInputTest::Click(TMyMDIChild* window, int row, int column, MouseButton button)
{
    const POINT at = CentreOf(window, row, column);
    const HWND hwnd = window->HWindow;
    if (button == MouseButton::Left) {
        // The drag loop of a left click waits for the release.
        Host().Mouse(hwnd, WM_LBUTTONDOWN, at, MK_LBUTTON);
        Host().Then([hwnd, at] { Host().Mouse(hwnd, WM_LBUTTONUP, at, 0); });
    } else {
        Host().Mouse(hwnd, WM_RBUTTONDOWN, at, MK_RBUTTON);
        Pump();
        Host().Mouse(hwnd, WM_RBUTTONUP, at, 0);
    }
    Pump();
}

void MazeInputTest::Drag(TMyMDIChild* window, const std::vector<std::pair<int, int>>& blocks)
{
    const HWND hwnd = window->HWindow;
    std::vector<POINT> path;
    for (const auto& [row, column] : blocks)
        path.push_back(CentreOf(window, row, column));
    Host().Mouse(hwnd, WM_LBUTTONDOWN, path.front(), MK_LBUTTON);
    for (size_t i = 1; i < path.size(); ++i)
        Host().Then([hwnd, at = path[i]] { Host().Mouse(hwnd, WM_MOUSEMOVE, at, MK_LBUTTON); });
    Host().Then([hwnd, at = path.back()] { Host().Mouse(hwnd, WM_LBUTTONUP, at, 0); });
    Pump();
}
