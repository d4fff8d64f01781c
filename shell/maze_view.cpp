/*
 * Fits a window's scroll bars to a square maze and moves the view over it. The bars' own positions
 * are the record of where the view is, so painting, hit-testing and scrolling agree by reading
 * them. Fitting sets range, page and position together; later moves go through ScrollTo, which
 * reads back what the bars accepted, so callers may ask for places beyond the ends.
 */
#include "shell/maze_view.h"

#include "platform/scrolling.h"

#include <algorithm>

namespace {

// How near an edge a drag scrolls.
constexpr int DragEdge = 16;
// The least a notch of the wheel moves the view.
constexpr int LeastNotch = 48;

int Extent(Maze& maze) { return maze.GetBlocks() * maze.GetSize(); }

// A bar shows when its range is longer than its page; with no page set, when it has a range at
// all.
bool Shown(HWND window, int bar)
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(window, bar, &info);
    return info.nPage > 0 ? info.nMax - info.nMin + 1 > static_cast<int>(info.nPage) : info.nMax > info.nMin;
}

}  // namespace

// The origin is that of the moment: after a scroll, a DC still held needs PutMazeOrigin again.
HDC MazeDC(HWND window)
{
    HDC dc = GetDC(window);
    PutMazeOrigin(window, dc);
    return dc;
}

void PutMazeOrigin(HWND window, HDC dc)
{
    SetViewportOrgEx(dc, -GetScrollPos(window, SB_HORZ), -GetScrollPos(window, SB_VERT), nullptr);
}

POINT MazePointAt(HWND window, POINT client)
{
    // The fields are swapped on purpose: client (5, 7) with the bars at 100 across and 40 down
    // gives {47, 105}.
    return POINT{static_cast<int16_t>(client.y + GetScrollPos(window, SB_VERT)),
                 static_cast<int16_t>(client.x + GetScrollPos(window, SB_HORZ))};
}

MazeView::MazeView(TWindow& window, Maze& maze) : window(window), maze(maze) {}

void MazeView::Fit() { FitAt(Position(SB_HORZ), Position(SB_VERT)); }

// The client area with no bar is what a bar would be taken from; a bar one
// way leaves less room the other.
void MazeView::FitAt(int x, int y)
{
    const HWND hwnd = window.HWindow;
    RECT client;
    if (!GetClientRect(hwnd, &client))
        return;
    const int thickness = GetSystemMetrics(SM_CXVSCROLL);
    const int width = client.right + (Shown(hwnd, SB_VERT) ? thickness : 0);
    const int height = client.bottom + (Shown(hwnd, SB_HORZ) ? thickness : 0);
    const int extent = Extent(maze);
    // Each bar can force the other. With bars 17 thick, an extent of 400 fits a width of 410, but
    // not the 393 left once a height of 300 needs the vertical bar. One pass is enough, as the
    // second test sees the first one's result.
    bool across = extent > width, down = extent > height;
    across = across || (down && extent > width - thickness);
    down = down || (across && extent > height - thickness);

    const int before[2] = {Position(SB_HORZ), Position(SB_VERT)};
    const int pages[2] = {width - (down ? thickness : 0), height - (across ? thickness : 0)};
    const int wanted[2] = {x, y};
    for (int bar : {SB_HORZ, SB_VERT}) {
        // The range is inclusive, so the last position is extent less page: 400 pixels in a page
        // of 300 scroll to 100 at most.
        SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, extent - 1,
                        static_cast<UINT>(std::max(1, pages[bar])), wanted[bar], 0};
        SetScrollInfo(hwnd, bar, &info, TRUE);
    }
    if (Position(SB_HORZ) != before[0] || Position(SB_VERT) != before[1])
        InvalidateRect(hwnd, nullptr, TRUE);
}

void MazeView::FitToMaze()
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_RANGE, 0, 0, 0, 0, 0};
    GetScrollInfo(window.HWindow, SB_HORZ, &info);
    // Called on each paint, so the bars are left alone unless the extent differs.
    if (info.nMax != Extent(maze) - 1)
        Fit();
}

int MazeView::Position(int bar) const { return GetScrollPos(window.HWindow, bar); }

int MazeView::Page(int bar) const
{
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_PAGE, 0, 0, 0, 0, 0};
    GetScrollInfo(window.HWindow, bar, &info);
    return static_cast<int>(info.nPage);
}

// A block, but never less than a notch's least nor more than half the page.
int MazeView::LineStep(int bar) const
{
    // Blocks of 20 step 48 in a page of 400, but 30 in a page of 60; the outer 1 keeps a tiny page
    // from giving no step.
    return std::max(1, std::min<int>(std::max<int>(maze.GetSize(), LeastNotch), Page(bar) / 2));
}

void MazeView::Scroll(int bar, WPARAM request, LPARAM lParam)
{
    const int at = Position(bar);
    const int line = LineStep(bar);
    // A page keeps one line of the old view in sight: 352 of 400 with a line of 48.
    const int page = std::max(line, Page(bar) - line);
    int to = at;
    switch (request) {
    case SB_LINEUP: to = at - line; break;
    case SB_LINEDOWN: to = at + line; break;
    case SB_PAGEUP: to = at - page; break;
    case SB_PAGEDOWN: to = at + page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: to = static_cast<int16_t>(LOWORD(lParam)); break;
    case SB_TOP: to = 0; break;
    // Past the last position; the bar holds it to the end.
    case SB_BOTTOM: to = Extent(maze); break;
    default: return;
    }
    if (bar == SB_HORZ)
        ScrollTo(to, Position(SB_VERT));
    else
        ScrollTo(Position(SB_HORZ), to);
}

void MazeView::Wheel(int16_t turn, bool sideways)
{
    if (!sideways && GetKeyState(VK_SHIFT) < 0) {
        sideways = true;
        turn = static_cast<int16_t>(-turn);  // away from the user: to the left
    }
    const int bar = sideways ? SB_HORZ : SB_VERT;
    // A touchpad turns by parts of a notch: each moves its part of the way.
    turns[bar] += turn * LineStep(bar);
    // With a line of 50, a turn of 10 adds 500: 4 pixels now, 20 kept. Division rounds toward
    // zero, so the rest keeps its sign and a turn back cancels it.
    const int pixels = turns[bar] / WHEEL_DELTA;
    turns[bar] -= pixels * WHEEL_DELTA;
    if (pixels == 0)
        return;
    if (sideways)
        ScrollTo(Position(SB_HORZ) + pixels, Position(SB_VERT));
    else
        ScrollTo(Position(SB_HORZ), Position(SB_VERT) - pixels);
}

void MazeView::ShowBlock(int16_t row, int16_t column)
{
    const int size = maze.GetSize();
    // With the view at 0 and a page of 150, block 9 of size 20 ends at 200, so the view goes to
    // 50. A block larger than the page shows its start.
    auto into = [size](int at, int page, int block) {
        const int first = block * size, last = first + size;
        if (first < at || size > page)
            return first;
        if (last > at + page)
            return last - page;
        return at;
    };
    ScrollTo(into(Position(SB_HORZ), Page(SB_HORZ), column), into(Position(SB_VERT), Page(SB_VERT), row));
}

void MazeView::ZoomAround(int16_t size, POINT anchor)
{
    const int16_t before = maze.GetSize();
    const long x = Position(SB_HORZ) + anchor.x, y = Position(SB_VERT) + anchor.y;
    maze.SetSize(size);
    // Read back, as the maze may not take the size asked for. From 20 to 30, with the view at 100
    // and the anchor at 50, point 150 becomes 225 and the view goes to 175.
    const int16_t after = maze.GetSize();
    FitAt(static_cast<int>(x * after / before - anchor.x), static_cast<int>(y * after / before - anchor.y));
    InvalidateRect(window.HWindow, nullptr, TRUE);
}

namespace {

// How far a drag at `at` moves the view along a side `end` long: nothing
// away from its edges, the farther the nearer it is to them or beyond.
int DragStep(int at, int end)
{
    // Along a side of 300, 10 gives -6, 284 gives 1 and 310 gives 27.
    if (at < DragEdge)
        return at - DragEdge;
    if (at >= end - DragEdge)
        return at - (end - DragEdge) + 1;
    return 0;
}

bool BarCanMove(HWND window, int bar, int step)
{
    if (step == 0)
        return false;
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(window, bar, &info);
    const int last = info.nMax - std::max(static_cast<int>(info.nPage), 1) + 1;
    return step < 0 ? info.nPos > info.nMin : info.nPos < last;
}

}  // namespace

bool MazeView::DragWouldScroll(POINT client) const
{
    RECT area;
    GetClientRect(window.HWindow, &area);
    return BarCanMove(window.HWindow, SB_HORZ, DragStep(client.x, area.right)) ||
           BarCanMove(window.HWindow, SB_VERT, DragStep(client.y, area.bottom));
}

bool MazeView::FollowDrag(POINT client)
{
    RECT area;
    GetClientRect(window.HWindow, &area);
    const int dx = DragStep(client.x, area.right), dy = DragStep(client.y, area.bottom);
    if (dx == 0 && dy == 0)
        return false;
    const int x = Position(SB_HORZ), y = Position(SB_VERT);
    ScrollTo(x + dx, y + dy);
    // Compared after the move, so a drag against the maze's end counts as no movement.
    return Position(SB_HORZ) != x || Position(SB_VERT) != y;
}

// The pixels in sight move with the maze; only what comes into sight is
// painted, at once.
void MazeView::ScrollTo(int x, int y)
{
    const HWND hwnd = window.HWindow;
    const int fromX = SetScrollPos(hwnd, SB_HORZ, x, TRUE);
    const int fromY = SetScrollPos(hwnd, SB_VERT, y, TRUE);
    // Old less new: a view moving 30 right shifts the pixels 30 left. The bars are set before
    // UpdateWindow because painting takes its origin from them.
    const int dx = fromX - Position(SB_HORZ), dy = fromY - Position(SB_VERT);
    if (dx == 0 && dy == 0)
        return;
    ScrollWindow(hwnd, dx, dy, nullptr, nullptr);
    UpdateWindow(hwnd);
}
