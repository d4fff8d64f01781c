// What the edits of one maze window share, by mouse or by keyboard: each
// change of the cells a step of the window's history, the keyboard cursor's
// focus ring kept on the picture, and a screen reader told what changed.
#pragma once

#include "framework/twindow.h"
#include "maze/maze.h"
#include "maze/maze_cursor.h"
#include "maze/maze_history.h"
#include "shell/maze_way_view.h"

class MazeEditor {
public:
    MazeEditor(TWindow& window, Maze& maze);

    MazeCursor& Cursor() { return cursor; }
    const MazeCursor& Cursor() const { return cursor; }
    const MazeHistory& History() const { return history; }
    // The way through, which follows each edit while it is shown.
    MazeWayView& Way() { return way; }
    const MazeWayView& Way() const { return way; }

    // Whether the cells or the number of blocks differ from those of the
    // file when it was last opened or saved, or, for a maze never opened or
    // saved, from those it had when its window was made. Settings (block
    // size, steps) are no change.
    bool IsChanged() const { return history.IsModified(maze.Cells()); }
    // The maze as it is now is the one its file holds.
    void MarkUnchanged() { history.SetCurrentUnmodified(maze.Cells()); }

    // The maze has just been painted anew on DC: the focus ring goes on it.
    void ShowFocusOnNewPicture(HDC DC);
    // The cursor's focus rectangle off (false) or on (true) in DC's picture.
    void ShowFocus(HDC DC, bool on);

    // Moves the cursor to the block under p, given as the maze takes points
    // (vertical coordinate first); a point outside the maze leaves it.
    void MoveCursorTo(POINT p);
    // Toggles the block under p as a click does and tells a screen reader.
    void Toggle(POINT p, HDC DC);
    // Grows the maze as the right button does: one step.
    void Grow();
    // Makes the change from `before` to the cells now one step, if there is
    // one, and tells a screen reader what changed.
    void Record(const MazeCells& before);

    // A stroke: all it toggles becomes one step. A screen reader is told of
    // each block as it is toggled.
    void BeginStroke() { history.BeginStroke(maze.Cells()); }
    void EndStroke() { history.EndStroke(maze.Cells()); }

    // Takes back the last step of the window's cells, or brings back the
    // last one taken back; nothing when there is none.
    void Undo() { PutBack(false); }
    void Redo() { PutBack(true); }

private:
    void PutBack(bool redo);
    // The cells have changed and DC shows them: the way, if shown, follows.
    void FollowWay(HDC DC);
    // The same on a DC of its own, the focus ring kept.
    void FollowWayOnWindow();

    TWindow& window;
    Maze& maze;
    MazeHistory history;
    MazeCursor cursor;
    MazeWayView way{maze};
    bool focusDrawn = false;
};
