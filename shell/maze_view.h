// The part of its maze a window shows. A maze larger than the client area
// scrolls: the window's scroll bars show then (and only then), the wheel
// turns it up and down, Shift+wheel and a sideways turn left and right,
// and the keyboard cursor's block is kept in sight. The scroll bars'
// positions are the view's origin: every DC that paints the maze has its
// origin there (MazeDC), and a point of the client area lies in the maze
// at the origin and as far again (MazePointAt).
#pragma once

#include "framework/twindow.h"
#include "maze/maze.h"

#include <cstdint>

// A DC on the window's client area that paints the maze where the view has
// it; ReleaseDC gives it back.
HDC MazeDC(HWND window);
// Puts the DC's origin where the view has the maze.
void PutMazeOrigin(HWND window, HDC dc);
// The point of the maze under `client`, as the maze takes points (vertical
// coordinate first).
POINT MazePointAt(HWND window, POINT client);

class MazeView {
public:
    MazeView(TWindow& window, Maze& maze);

    // The maze's size or the client area's has changed: the bars show as
    // much as there is to scroll, the view kept within the maze.
    void Fit();
    // As Fit, with the view's top-left at x, y of the maze if it can be.
    void FitAt(int x, int y);
    // As Fit, if the maze's size is not the one the bars were fitted to (a
    // paste or an undo brought another number of blocks).
    void FitToMaze();

    // WM_HSCROLL and WM_VSCROLL.
    void Scroll(int bar, WPARAM request, LPARAM lParam);
    // A turn of the wheel, WHEEL_DELTA a notch: up and down, or sideways
    // (positive to the right). With Shift held an up and down turn goes
    // sideways.
    void Wheel(int16_t turn, bool sideways);
    // Scrolls as little as brings the block into sight, all of it where it fits.
    void ShowBlock(int16_t row, int16_t column);
    // The block size becomes `size`, the maze's point under `anchor` (client
    // coordinates) staying where it is.
    void ZoomAround(int16_t size, POINT anchor);
    // A drag is at `client`: near an edge of the client area, or beyond it,
    // the view moves that way, the faster the farther. True if it moved.
    bool FollowDrag(POINT client);
    // Whether a drag resting at `client` would move the view: only then does
    // the drag's loop need a timer to come round without input.
    bool DragWouldScroll(POINT client) const;

private:
    int Position(int bar) const;
    int Page(int bar) const;
    int LineStep(int bar) const;
    void ScrollTo(int x, int y);

    TWindow& window;
    Maze& maze;
    int turns[2] = {0, 0};  // parts of a wheel's notch, kept for the next turn (SB_HORZ, SB_VERT)
};
