#include "shell/maze_keys.h"

#include "platform/windows/accessibility.h"
#include "shell/maze_clipboard.h"
#include "shell/maze_news.h"
#include "shell/maze_zoom.h"
#include "platform/window_manager.h"

namespace {

bool KeyIsRepeating(LPARAM flags) { return (flags & (1 << 30)) != 0; }

bool IsArrow(WPARAM key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }

}  // namespace

MazeKeys::MazeKeys(TWindow& window, Maze& maze, MazeEditor& editor) : window(window), maze(maze), editor(editor) {}

void MazeKeys::KeyDown(WPARAM key, LPARAM flags)
{
    if (IsIconic(window.HWindow))
        return;  // nobody sees the maze of an icon: its keys change nothing
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
    case VK_SHIFT:
        if (!KeyIsRepeating(flags))
            editor.EndStroke();  // a new press of Shift begins a new stroke
        return;
    case 'Z':
        if (control) {
            if (shift)
                editor.Redo();
            else
                editor.Undo();
        }
        return;
    case 'Y':
        if (control)
            editor.Redo();
        return;
    case 'C':
        if (control)
            CopyMazeToClipboard(window, maze);
        else
            NotifyAccessibleNews(window.HWindow, DescribeColumn(maze.Cells(), editor.Cursor().Column()).c_str());
        return;
    case 'R':
        if (!control)
            NotifyAccessibleNews(window.HWindow, DescribeRow(maze.Cells(), editor.Cursor().Row()).c_str());
        return;
    case 'A':
        if (!control)
            NotifyAccessibleNews(window.HWindow, DescribeAllRows(maze.Cells()).c_str());
        return;
    case 'V':
        if (control)
            PasteMazeFromClipboard(window, maze, editor);
        return;
    case VK_OEM_PLUS:
    case VK_ADD:
        if (control)
            Zoom(ZoomedBlockSize(maze.GetSize(), 1));
        return;
    case VK_OEM_MINUS:
    case VK_SUBTRACT:
        if (control)
            Zoom(ZoomedBlockSize(maze.GetSize(), -1));
        return;
    case '0':
    case VK_NUMPAD0:
        if (control)
            Zoom(DefaultBlockSize);
        return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
        MoveCursor(key, control, shift);
        return;
    case VK_SPACE:
        editor.EndStroke();
        ToggleUnderCursor();
        return;
    case VK_RETURN:
        editor.EndStroke();
        editor.Cursor().Show();
        editor.Grow();
        return;
    default:
        return;
    }
}

void MazeKeys::Wheel(int16_t turn)
{
    if (GetKeyState(VK_CONTROL) >= 0)
        return;
    // A touchpad turns by small amounts: a step for each whole notch.
    wheelTurn += turn;
    const int steps = wheelTurn / WHEEL_DELTA;
    wheelTurn -= steps * WHEEL_DELTA;
    if (steps != 0)
        Zoom(ZoomedBlockSize(maze.GetSize(), steps));
}

void MazeKeys::Zoom(int16_t size)
{
    if (size != maze.GetSize()) {
        maze.SetSize(size);
        InvalidateRect(window.HWindow, nullptr, TRUE);
    }
    NotifyAccessibleNews(window.HWindow, DescribeBlockSize(maze.GetSize()).c_str());
}

void MazeKeys::KeyUp(WPARAM key)
{
    if (key == VK_SHIFT)
        editor.EndStroke();
}

void MazeKeys::MoveCursor(WPARAM key, bool control, bool shift)
{
    const bool toggling = shift && IsArrow(key);
    if (toggling)
        editor.BeginStroke();
    else
        editor.EndStroke();

    MazeCursor& cursor = editor.Cursor();
    const int16_t blocks = maze.GetBlocks();
    const int16_t last = static_cast<int16_t>(blocks - 1);
    HDC DC = GetDC(window.HWindow);
    editor.ShowFocus(DC, false);
    cursor.Show();
    const int16_t row = cursor.Row();
    const int16_t column = cursor.Column();
    switch (key) {
    case VK_LEFT: cursor.MoveBy(0, -1, blocks); break;
    case VK_RIGHT: cursor.MoveBy(0, 1, blocks); break;
    case VK_UP: cursor.MoveBy(-1, 0, blocks); break;
    case VK_DOWN: cursor.MoveBy(1, 0, blocks); break;
    case VK_HOME: cursor.MoveTo(control ? 0 : row, 0, blocks); break;
    case VK_END: cursor.MoveTo(control ? last : row, last, blocks); break;
    default: break;
    }
    const bool moved = cursor.Row() != row || cursor.Column() != column;
    if (toggling && moved) {
        const int16_t size = maze.GetSize();
        editor.Toggle(POINT{static_cast<int16_t>(cursor.Row() * size), static_cast<int16_t>(cursor.Column() * size)},
                      DC);
    }
    editor.ShowFocus(DC, true);
    ReleaseDC(window.HWindow, DC);
    if (moved)
        NotifyAccessibleFocusChanged(window.HWindow);
    else
        NotifyAccessibleNews(window.HWindow, MazeNews::Edge);
}

void MazeKeys::ToggleUnderCursor()
{
    const MazeCells before = maze.Cells();
    const int16_t size = maze.GetSize();
    MazeCursor& cursor = editor.Cursor();
    HDC DC = GetDC(window.HWindow);
    editor.ShowFocus(DC, false);
    cursor.Show();
    maze.ClickMaze(POINT{static_cast<int16_t>(cursor.Row() * size), static_cast<int16_t>(cursor.Column() * size)}, DC);
    editor.ShowFocus(DC, true);
    ReleaseDC(window.HWindow, DC);
    editor.Record(before);
}
