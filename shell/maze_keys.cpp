/*
 * Turns key presses and wheel turns into cursor moves, edits, zooms and spoken news. KeyDown picks
 * the action from the key and the state of Ctrl and Shift, and the editor records the edits in the
 * window's history. Shift with an arrow opens a stroke whose toggles become one step; the other
 * editing keys end that stroke first, so their change is a step of its own. Drawing on the window
 * follows one order: focus ring off, change the cursor or the cells, ring on, release the DC.
 */
#include "shell/maze_keys.h"

#include "platform/windows/accessibility.h"
#include "shell/maze_clipboard.h"
#include "shell/maze_print.h"
#include "shell/maze_way_view.h"
#include "shell/maze_news.h"
#include "shell/maze_zoom.h"
#include "platform/scrolling.h"
#include "platform/window_manager.h"

namespace {

// Bit 30 of a key message's flags is set when the key was already down.
bool KeyIsRepeating(LPARAM flags) { return (flags & (1 << 30)) != 0; }

bool IsArrow(WPARAM key) { return key == VK_LEFT || key == VK_RIGHT || key == VK_UP || key == VK_DOWN; }

}  // namespace

MazeKeys::MazeKeys(TWindow& window, Maze& maze, MazeEditor& editor, MazeView& view)
    : window(window), maze(maze), editor(editor), view(view)
{
}

void MazeKeys::KeyDown(WPARAM key, LPARAM flags)
{
    if (IsIconic(window.HWindow))
        return;  // nobody sees the maze of an icon: its keys change nothing
    // GetKeyState sets the high bit of its 16-bit result while a key is held, which makes the
    // value negative.
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const bool shift = GetKeyState(VK_SHIFT) < 0;
    switch (key) {
    case VK_SHIFT:
        // A held Shift sends repeats between the arrows; ending the stroke on those would split
        // one run of toggles into several steps.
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
    case 'R':
        // Ctrl+R without Shift falls through both tests and does nothing.
        if (control && shift)
            ReplaceWithPerfectMaze();
        else if (!control)
            NotifyAccessibleNews(window.HWindow, DescribeRow(maze.Cells(), editor.Cursor().Row()).c_str());
        return;
    case 'S':
        if (!control)
            ShowOrHideWay(window, maze, editor);
        return;
    case 'C':
        if (control)
            CopyMazeToClipboard(window, maze, editor.Way().ShownWay());
        else
            NotifyAccessibleNews(window.HWindow, DescribeColumn(maze.Cells(), editor.Cursor().Column()).c_str());
        return;
    case 'A':
        if (!control)
            NotifyAccessibleNews(window.HWindow, DescribeAllRows(maze.Cells()).c_str());
        return;
    case 'V':
        if (control)
            PasteMazeFromClipboard(window, maze, editor);
        return;
    case 'P':
        if (control && !shift) {
            editor.EndStroke();
            const MazeWayView& shown = editor.Way();
            // A way can be shown although none was found; then null is passed and the maze prints
            // without a solution page.
            const bool solved = shown.IsShown() && shown.Way().outcome == WayOutcome::Found;
            PrintMaze(window, maze, solved ? &shown.Way() : nullptr);
        }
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
        // Shown before growing, because the ring is not drawn for a cursor that is hidden.
        editor.Cursor().Show();
        editor.Grow();
        return;
    default:
        return;
    }
}

// One step, with the snapshot taken as Maze > Random takes it.
void MazeKeys::ReplaceWithPerfectMaze()
{
    // Must come before the cells are copied, so that an open stroke and the new maze stay two
    // separate steps.
    editor.EndStroke();
    const MazeCells before = maze.Cells();
    maze.PerfectMaze();
    InvalidateRect(window.HWindow, nullptr, TRUE);
    editor.Record(before);
}

// Keeps what is left of a notch for the next call. With 120 to a notch, three turns of 50 add up
// to 150, which gives one step and leaves 30; turns the other way work alike, since the division
// rounds toward zero and the remainder keeps its sign.
void MazeKeys::Wheel(int16_t turn, POINT at)
{
    // A touchpad turns by small amounts: a step for each whole notch.
    wheelTurn += turn;
    const int steps = wheelTurn / WHEEL_DELTA;
    wheelTurn -= steps * WHEEL_DELTA;
    if (steps != 0)
        ZoomAround(ZoomedBlockSize(maze.GetSize(), steps), at);
}

// Zooms around the middle of the cursor's block if that point is in view, else around the middle
// of the client area. At block size 20 with the view scrolled by 40, column 3 has its middle at 3
// * 20 + 10 - 40 = 30.
void MazeKeys::Zoom(int16_t size)
{
    RECT client;
    GetClientRect(window.HWindow, &client);
    POINT anchor{static_cast<int16_t>(client.right / 2), static_cast<int16_t>(client.bottom / 2)};
    const MazeCursor& cursor = editor.Cursor();
    if (cursor.IsShown()) {
        const int16_t half = static_cast<int16_t>(maze.GetSize() / 2);
        const int16_t x = static_cast<int16_t>(cursor.Column() * maze.GetSize() + half - GetScrollPos(window.HWindow, SB_HORZ));
        const int16_t y = static_cast<int16_t>(cursor.Row() * maze.GetSize() + half - GetScrollPos(window.HWindow, SB_VERT));
        if (x >= 0 && y >= 0 && x < client.right && y < client.bottom)
            anchor = POINT{x, y};
    }
    ZoomAround(size, anchor);
    // The new size can push the cursor's block out of view even when it was the anchor's
    // neighbour, so it is brought back.
    if (cursor.IsShown())
        view.ShowBlock(cursor.Row(), cursor.Column());
}

void MazeKeys::ZoomAround(int16_t size, POINT anchor)
{
    if (size != maze.GetSize())
        view.ZoomAround(size, anchor);
    // Told even when the size stayed the same, so a key pressed at the limit still gets an answer;
    // the size is read after the zoom.
    NotifyAccessibleNews(window.HWindow, DescribeBlockSize(maze.GetSize()).c_str());
}

void MazeKeys::KeyUp(WPARAM key)
{
    if (key == VK_SHIFT)
        editor.EndStroke();
}

void MazeKeys::MoveCursor(WPARAM key, bool control, bool shift)
{
    // Shift with Home or End only moves: a jump does not enter the blocks between.
    const bool toggling = shift && IsArrow(key);
    if (toggling)
        editor.BeginStroke();
    else
        editor.EndStroke();

    MazeCursor& cursor = editor.Cursor();
    const int16_t blocks = maze.GetBlocks();
    const int16_t last = static_cast<int16_t>(blocks - 1);
    HDC DC = MazeDC(window.HWindow);
    // The ring is erased by drawing it again at the same place, so this must happen before the
    // cursor moves.
    editor.ShowFocus(DC, false);
    cursor.Show();
    const int16_t row = cursor.Row();
    const int16_t column = cursor.Column();
    switch (key) {
    case VK_LEFT: cursor.MoveBy(0, -1, blocks); break;
    case VK_RIGHT: cursor.MoveBy(0, 1, blocks); break;
    case VK_UP: cursor.MoveBy(-1, 0, blocks); break;
    case VK_DOWN: cursor.MoveBy(1, 0, blocks); break;
    // Without Ctrl the row stays. In a maze of 10 blocks, Ctrl+End goes to row 9, column 9.
    case VK_HOME: cursor.MoveTo(control ? 0 : row, 0, blocks); break;
    case VK_END: cursor.MoveTo(control ? last : row, last, blocks); break;
    default: break;
    }
    const bool moved = cursor.Row() != row || cursor.Column() != column;
    // At an edge the cursor enters no block; without this test the block it stands on would be
    // toggled again.
    if (toggling && moved) {
        const int16_t size = maze.GetSize();
        // The maze takes the vertical coordinate first: row 2, column 5 at size 20 becomes the
        // point (40, 100).
        editor.Toggle(POINT{static_cast<int16_t>(cursor.Row() * size), static_cast<int16_t>(cursor.Column() * size)},
                      DC);
    }
    editor.ShowFocus(DC, true);
    ReleaseDC(window.HWindow, DC);
    view.ShowBlock(cursor.Row(), cursor.Column());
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
    view.ShowBlock(cursor.Row(), cursor.Column());
    HDC DC = MazeDC(window.HWindow);
    editor.ShowFocus(DC, false);
    cursor.Show();
    // Calls the maze directly, not editor.Toggle, because Record below already tells the change
    // and lets the way follow.
    maze.ClickMaze(POINT{static_cast<int16_t>(cursor.Row() * size), static_cast<int16_t>(cursor.Column() * size)}, DC);
    editor.ShowFocus(DC, true);
    ReleaseDC(window.HWindow, DC);
    editor.Record(before);
}
