// Keys and the mouse injected into the headless driver, as the Qt driver
// would queue them: the same virtual keys, modifiers and client points.
#include "maze_input_fixture.h"

#include "platform/headless/headless_driver.h"
#include "platform/qt/qt_driver.h"
#include "platform/windows/host_keys.h"
#include "platform/windows/window_system.h"

namespace {

HeadlessDriver& Host() { return static_cast<HeadlessDriver&>(TheWindowSystem().Driver()); }

POINT At(QPoint point) { return POINT{static_cast<int16_t>(point.x()), static_cast<int16_t>(point.y())}; }

}  // namespace

void MazeInputTest::Key(TMyMDIChild* window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    const WPARAM virtualKey = VirtualKeyOf(key, modifiers.testFlag(Qt::KeypadModifier));
    ASSERT_NE(virtualKey, 0u) << "a key no window hears of";
    Host().Key(window->HWindow, virtualKey, true, KeyStateOf(modifiers));
    Host().Key(window->HWindow, virtualKey, false, KeyStateOf(modifiers));
    Pump();
}

void MazeInputTest::ReleaseShift(TMyMDIChild* window)
{
    Host().Key(window->HWindow, VK_SHIFT, false, 0);
    Pump();
}

void MazeInputTest::Click(TMyMDIChild* window, int row, int column, Qt::MouseButton button)
{
    const POINT at = At(CentreOf(window, row, column));
    const HWND hwnd = window->HWindow;
    if (button == Qt::LeftButton) {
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
        path.push_back(At(CentreOf(window, row, column)));
    Host().Mouse(hwnd, WM_LBUTTONDOWN, path.front(), MK_LBUTTON);
    for (size_t i = 1; i < path.size(); ++i)
        Host().Then([hwnd, at = path[i]] { Host().Mouse(hwnd, WM_MOUSEMOVE, at, MK_LBUTTON); });
    Host().Then([hwnd, at = path.back()] { Host().Mouse(hwnd, WM_LBUTTONUP, at, 0); });
    Pump();
}
