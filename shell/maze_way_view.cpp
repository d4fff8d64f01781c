/*
 * Keeps the way drawn over a maze in step with its cells. Each search replaces the way and its
 * marks together, and the marks also record what is on the picture, so comparing old with new
 * tells which blocks to repaint. The key's handler toggles this and announces the result.
 */
#include "shell/maze_way_view.h"

#include "platform/windows/accessibility.h"
#include "shell/maze_editor.h"
#include "shell/maze_view.h"

#include <cstdio>

MazeWayView::MazeWayView(Maze& maze) : maze(maze), way{} {}

void MazeWayView::Find()
{
    way = FindWay(maze.Cells());
    marks = WayMarks(way, maze.GetBlocks());
}

void MazeWayView::Show(HDC DC)
{
    // Set first, or Follow would return at once. With the marks emptied, each block of the way
    // differs and is painted.
    shown = true;
    marks = WayMarks();
    Follow(DC);
}

void MazeWayView::Hide(HDC DC)
{
    const MazeCells cells = maze.Cells();
    // The old marks choose the blocks, the empty ones paint them plain; so the marks are cleared
    // last.
    const WayMarks none;
    for (int16_t i = 0; i < cells.blocks; ++i)
        for (int16_t j = 0; j < cells.blocks; ++j)
            if (marks.at[i][j] != 0)
                PaintBlockWithWay(DC, cells, none, MazeCell{i, j}, maze.GetSize());
    shown = false;
    marks = none;
}

void MazeWayView::PaintOver(HDC DC)
{
    if (!shown)
        return;
    Find();
    PaintWay(DC, marks, maze.GetBlocks(), maze.GetSize());
}

bool MazeWayView::Follow(HDC DC)
{
    if (!shown)
        return false;
    // Both are taken before Find overwrites them.
    const bool had = way.outcome == WayOutcome::Found;
    const WayMarks before = marks;
    Find();
    const MazeCells cells = maze.Cells();
    for (int16_t i = 0; i < cells.blocks; ++i)
        for (int16_t j = 0; j < cells.blocks; ++j)
            if (marks.at[i][j] != before.at[i][j])
                PaintBlockWithWay(DC, cells, marks, MazeCell{i, j}, maze.GetSize());
    // A way that merely takes another course gives false.
    return had != (way.outcome == WayOutcome::Found);
}

bool MazeWayView::Covers(int row, int column) const
{
    return shown && row >= 0 && column >= 0 && row < Maxblocks && column < Maxblocks && marks.at[row][column] != 0;
}

void ShowOrHideWay(TWindow& window, Maze& maze, MazeEditor& editor)
{
    MazeWayView& view = editor.Way();
    char words[160];
    if (!view.IsShown()) {
        // Searched before anything changes: with no way, the stroke and picture stay as they were.
        const MazeWay way = FindWay(maze.Cells());
        DescribeWay(way, words, sizeof words);
        if (way.outcome != WayOutcome::Found) {
            MessageBox(window.HWindow, words, "Way Through", MB_OK);
            return;
        }
    }
    editor.EndStroke();
    HDC DC = MazeDC(window.HWindow);
    // The focus comes off before blocks are repainted and goes back over the new picture.
    editor.ShowFocus(DC, false);
    if (view.IsShown())
        view.Hide(DC);
    else
        view.Show(DC);
    editor.ShowFocus(DC, true);
    ReleaseDC(window.HWindow, DC);
    if (view.IsShown())
        std::snprintf(words, sizeof words, "way shown, %d blocks", static_cast<int>(view.Way().length));
    else
        std::snprintf(words, sizeof words, "way hidden");
    NotifyAccessibleTableChanged(window.HWindow, words);
}

void TellWayChange(HWND window, const MazeWayView& view)
{
    char words[160];
    // Relies on the view's latest search, so Follow or another search must come first.
    if (view.Way().outcome == WayOutcome::Found)
        std::snprintf(words, sizeof words, "way through again, %d blocks", static_cast<int>(view.Way().length));
    else
        DescribeWay(view.Way(), words, sizeof words);
    NotifyAccessibleTableChanged(window, words);
}
