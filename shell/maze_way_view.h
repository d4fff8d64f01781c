// The way through a maze as its window shows it, when asked (the key S):
// drawn over the blocks after them, never in the cells, and kept up with
// every edit while it is shown. Hidden, it costs nothing.
#pragma once

#include "framework/twindow.h"
#include "maze/maze.h"
#include "maze/maze_way.h"
#include "maze/maze_way_paint.h"

class MazeEditor;

class MazeWayView {
public:
    explicit MazeWayView(Maze& maze);

    bool IsShown() const { return shown; }
    // Shows the way over DC's picture, or takes it away from it.
    void Show(HDC DC);
    void Hide(HDC DC);

    // The maze has just been painted anew on DC: the way goes over it.
    void PaintOver(HDC DC);
    // The cells may have changed, and DC shows them as they are now: the
    // blocks whose look on the way changed are painted again. True when the
    // maze has gained or lost its way.
    bool Follow(HDC DC);

    // Whether the block lies on the way shown.
    bool Covers(int row, int column) const;
    const MazeWay& Way() const { return way; }
    // The way as the window shows it now; null when it shows none.
    const MazeWay* ShownWay() const { return shown && way.outcome == WayOutcome::Found ? &way : nullptr; }

private:
    void Find();

    Maze& maze;
    bool shown = false;
    MazeWay way;
    WayMarks marks;
};

// The key S in the window: shows the way, or says in a message box why
// there is none; hides it when shown. A screen reader is told either way.
void ShowOrHideWay(TWindow& window, Maze& maze, MazeEditor& editor);

// What a screen reader is told when the way comes or goes with an edit.
void TellWayChange(HWND window, const MazeWayView& view);
