#include "shell/maze_editor.h"

#include "shell/maze_news.h"
#include "shell/maze_table.h"
#include "shell/maze_view.h"
#include "platform/windows/accessibility.h"

MazeEditor::MazeEditor(TWindow& window, Maze& maze) : window(window), maze(maze) {}

// A new picture of part of the maze holds no ring; if the ring was on, the
// rest of it is still in the picture, and this part of it goes on.
void MazeEditor::ShowFocusOnNewPicture(HDC DC)
{
    if (!focusWanted)
        return;
    focusDrawn = false;
    ShowFocus(DC, true);
}

void MazeEditor::ShowFocus(HDC DC, bool on)
{
    focusWanted = on;
    if (!cursor.IsShown() || focusDrawn == on)
        return;
    // Two rings, one inside the other: a single pixel's width is hard to
    // see against the walls. Drawing both again takes both away.
    const RECT outer = cursor.FocusRect(maze.GetSize());
    DrawFocusRect(DC, &outer);
    const RECT inner{static_cast<int16_t>(outer.left + 1), static_cast<int16_t>(outer.top + 1),
                     static_cast<int16_t>(outer.right - 1), static_cast<int16_t>(outer.bottom - 1)};
    if (inner.right - inner.left >= 2 && inner.bottom - inner.top >= 2)
        DrawFocusRect(DC, &inner);
    focusDrawn = on;
}

void MazeEditor::MoveCursorTo(POINT p)
{
    const int16_t size = maze.GetSize();
    // Signs are tested before dividing because division truncates toward zero: -5 / 20 is 0 and
    // would pass for the first block.
    if (p.x >= 0 && p.y >= 0 && p.x / size < maze.GetBlocks() && p.y / size < maze.GetBlocks())
        cursor.MoveTo(static_cast<int16_t>(p.x / size), static_cast<int16_t>(p.y / size), maze.GetBlocks());
}

void MazeEditor::Toggle(POINT p, HDC DC)
{
    const MazeCells before = maze.Cells();
    maze.ClickMaze(p, DC);
    TellEdit(window.HWindow, before, maze.Cells(), cursor);
    FollowWay(DC);
}

void MazeEditor::FollowWay(HDC DC)
{
    if (way.Follow(DC))
        TellWayChange(window.HWindow, way);
}

void MazeEditor::Grow()
{
    const MazeCells before = maze.Cells();
    HDC DC = MazeDC(window.HWindow);
    ShowFocus(DC, false);
    maze.DoMazeIter(DC);
    FollowWay(DC);
    ShowFocus(DC, true);
    ReleaseDC(window.HWindow, DC);
    Record(before);
}

void MazeEditor::Record(const MazeCells& before)
{
    const MazeCells after = maze.Cells();
    if (history.Record(before, after)) {
        TellEdit(window.HWindow, before, after, cursor);
        FollowWayOnWindow();
    } else if (after == before) {
        NotifyAccessibleNews(window.HWindow, MazeNews::Unchanged);
    }
}

void MazeEditor::FollowWayOnWindow()
{
    if (!way.IsShown())
        return;
    HDC DC = MazeDC(window.HWindow);
    ShowFocus(DC, false);
    FollowWay(DC);
    ShowFocus(DC, true);
    ReleaseDC(window.HWindow, DC);
}

void MazeEditor::PutBack(bool redo)
{
    const MazeCells current = maze.Cells();
    MazeCells cells;
    if (!(redo ? history.Redo(current, &cells) : history.Undo(current, &cells))) {
        NotifyAccessibleNews(window.HWindow, redo ? MazeNews::NothingToRedo : MazeNews::NothingToUndo);
        return;
    }
    maze.SetCells(cells);
    InvalidateRect(window.HWindow, nullptr, TRUE);
    TellEdit(window.HWindow, current, cells, cursor);
    FollowWayOnWindow();
}
