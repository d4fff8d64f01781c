// A long random session on one maze: 100,000 operations of every kind a user
// can make (toggles inside and outside the maze, growth with random budgets,
// Random, New, Restore, Save and Open), each followed by the checks that hold
// whatever came before it.
#include "maze/maze.h"
#include "tests/support/maze_view.h"
#include "platform/graphics/device_context.h"
#include "platform/graphics/testing.h"
#include "tests/support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

namespace {

// A multiple of 1000, so the last stretch is complete too: the run ends on operation 99,999, whose
// remainder of 999 triggers the pixel comparison.
constexpr int Operations = 100000;
constexpr int Block = 20;
// Room for the largest maze at Block pixels a cell. A smaller maze leaves a white margin at the
// right and bottom, where clicks must change nothing.
constexpr int Side = Maxblocks * Block;
constexpr uint32_t White = OpaquePixel(255, 255, 255);

using testsupport::MazeView;

// Compares only the top left square of `blocks` by `blocks` cells and says nothing about the
// mazes' own sizes, so callers check GetBlocks separately.
bool SameCells(const Maze& a, const Maze& b, int16_t blocks)
{
    const MazeCells x = a.Cells(), y = b.Cells();
    for (int16_t i = 0; i < blocks; ++i)
        for (int16_t j = 0; j < blocks; ++j)
            if (x.cell[i][j] != y.cell[i][j])
                return false;
    return true;
}

// The view gets the snapshot by restoring a copy, so asking this question leaves `maze` as it was.
bool SnapshotEqualsGrid(const Maze& maze, int16_t blocks)
{
    const MazeView view(maze);
    for (int16_t i = 0; i < blocks; ++i)
        for (int16_t j = 0; j < blocks; ++j)
            if (view.SavedCell(i, j) != view.Cell(i, j))
                return false;
    return true;
}

class Soak : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(testsupport::MakeScratchDir("vexo-soak", &dir));
        window = Bitmap::Filled(Side, Side, 1.0, White);
        // The DC is made on the address of `window`, so the bitmap has to stay in place until
        // TearDown deletes the DC.
        dc = CreateBitmapDC(&window);
        // These handles and counts are the baseline, read before anything is drawn; every
        // operation must come back to them.
        brush = GetCurrentBrush(dc);
        pen = GetCurrentPen(dc);
        brushes = LiveBrushCount();
        pens = LivePenCount();
        maze.SetSize(Block);
        Repaint();
    }
    void TearDown() override
    {
        DeleteBitmapDC(dc);
        testsupport::RemoveScratchDir(dir);
    }

    // What the window does after Random, New, Restore and Open: erase, then
    // draw every wall. A full repaint costs a hundred edits, so the window is
    // kept in step only over the last tenth of every thousand operations,
    // which end in a comparison with a fresh repaint.
    void Repaint()
    {
        if (!tracking)
            return;
        std::fill(window.pixels.begin(), window.pixels.end(), White);
        maze.DrawMaze(dc);
    }
    bool tracking = false;

    std::string Path(int k) const { return dir + "/soak" + std::to_string(k % 4) + ".maz"; }

    std::string dir;
    Bitmap window;
    HDC dc = nullptr;
    HBRUSH brush = nullptr;
    HPEN pen = nullptr;
    int brushes = 0;
    int pens = 0;
    Maze maze;
    // The fixed seed makes a failure repeatable with the same standard library. An added, removed
    // or reordered draw changes every operation after it.
    std::mt19937 rng{20240611u};

    // Gives 0 to n - 1, so n must be at least 1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
};

TEST_F(Soak, AHundredThousandRandomOperationsKeepEveryInvariant)
{
    // Slot k of both arrays describes the file Path(k). The fifth save (`saves` is 4) wraps to
    // slot 0 and replaces file, maze and size together.
    int16_t savedBlocks[4] = {};
    Maze savedMazes[4];
    int saves = 0;

    // State carries over from one operation to the next, and a failed ASSERT leaves the test at
    // once, so the first broken rule is the one reported.
    for (int op = 0; op < Operations; ++op) {
        // Taken before the operation: `before` and `was` are what the branches below compare the
        // changed maze with.
        const Maze before = maze;
        const MazeView was(before);
        const int16_t n = maze.GetBlocks();
        // The thresholds are percentages: 45 clicks, 30 growth, 7 Random, 6 New, 7 Restore, 3 Save
        // and 2 Open.
        const int kind = Below(100);
        SCOPED_TRACE("operation " + std::to_string(op) + ", kind " + std::to_string(kind));
        // Switched on before the operation runs, so operations 900 to 999 all start from a window
        // that matches the maze.
        if (op % 1000 == 900) {
            tracking = true;
            Repaint();
        }

        // Each coordinate runs from -40 to Side + 39, so all four edges are overshot.
        if (kind < 45) {
            // A click somewhere in the window, or beyond it during a drag.
            const POINT pt{static_cast<int16_t>(Below(Side + 80) - 40), static_cast<int16_t>(Below(Side + 80) - 40)};
            maze.ClickMaze(pt, dc);
            // With 20 pixel cells, x = 45 gives row 2, x = -7 ends as row 0 below, and x = -25
            // stays -1, which is outside.
            const int i = pt.x >= 0 ? pt.x / Block : -1;
            const int j = pt.y >= 0 ? pt.y / Block : -1;
            // Truncation toward zero: -19 to -1 still select row or column 0.
            const int row = pt.x > -Block && pt.x < 0 ? 0 : i;
            const int column = pt.y > -Block && pt.y < 0 ? 0 : j;
            const bool inside = row >= 0 && column >= 0 && row < n && column < n;
            const MazeView now(maze);
            for (int16_t r = 0; r < n; ++r)
                for (int16_t c = 0; c < n; ++c) {
                    const bool hit = inside && r == row && c == column;
                    // A toggle turns 0 into 1 and any other value into 0; every cell not hit keeps
                    // its value.
                    const int16_t want = hit ? static_cast<int16_t>(was.Cell(r, c) == 0 ? 1 : 0) : was.Cell(r, c);
                    ASSERT_EQ(now.Cell(r, c), want) << "cell (" << r << ", " << c << ") after a click at ("
                                                     << pt.x << ", " << pt.y << ")";
                }
        } else if (kind < 75) {
            // The budget is 1 to MaxSteps, and a result of 0 means it was accepted.
            ASSERT_EQ(maze.SetSteps(static_cast<int16_t>(1 + Below(MaxSteps))), 0);
            maze.DoMazeIter(dc);
            const MazeView now(maze);
            for (int16_t r = 0; r < n; ++r)
                for (int16_t c = 0; c < n; ++c) {
                    // Growth may only add walls inside the border: border cells and existing walls
                    // keep their value, and any other cell ends as 0 or 1.
                    const bool border = r == 0 || c == 0 || r == n - 1 || c == n - 1;
                    if (border || was.Cell(r, c) == 1)
                        ASSERT_EQ(now.Cell(r, c), was.Cell(r, c)) << "growth changed (" << r << ", " << c << ")";
                    else
                        ASSERT_TRUE(now.Cell(r, c) == 0 || now.Cell(r, c) == 1);
                    ASSERT_EQ(now.SavedCell(r, c), was.SavedCell(r, c)) << "growth touched the snapshot";
                }
        } else if (kind < 82) {
            maze.RandMaze();
            Repaint();
            ASSERT_TRUE(SnapshotEqualsGrid(maze, n));
        } else if (kind < 88) {
            const int16_t size = static_cast<int16_t>(8 + Below(25));  // 8 to 32: some are refused
            const int16_t accepted = maze.NewMaze(size);
            // The expected result is 1 exactly when the size lies within Minblocks to Maxblocks,
            // both included.
            ASSERT_EQ(accepted, size >= Minblocks && size <= Maxblocks ? 1 : 0);
            ASSERT_EQ(maze.GetBlocks(), accepted ? size : n);
            if (accepted) {
                Repaint();
                ASSERT_TRUE(SnapshotEqualsGrid(maze, size));
            } else {
                ASSERT_TRUE(SameCells(maze, before, n)) << "a refused size changes nothing";
                const MazeView now(maze);
                for (int16_t r = 0; r < n; ++r)
                    for (int16_t c = 0; c < n; ++c)
                        ASSERT_EQ(now.SavedCell(r, c), was.SavedCell(r, c));
            }
        } else if (kind < 95) {
            // `was` holds the snapshot from before the call, so the live maze must now show those
            // cells.
            maze.Restore();
            Repaint();
            const MazeView now(maze);
            for (int16_t r = 0; r < n; ++r)
                for (int16_t c = 0; c < n; ++c)
                    ASSERT_EQ(now.Cell(r, c), was.SavedCell(r, c));
        } else if (kind < 98) {
            // File > Save As, then File > Open of what was written.
            const std::string path = Path(saves);
            const MazeSaveResult result = maze.SaveMaze(path.c_str());
            // Saving also renews the snapshot, so a later Restore returns to the saved state.
            ASSERT_TRUE(result.saved) << result.reason;
            ASSERT_TRUE(SnapshotEqualsGrid(maze, n));
            savedMazes[saves % 4] = maze;
            savedBlocks[saves % 4] = n;
            ++saves;
            // Opening into a second maze leaves the one under test alone; starting it at another
            // size makes the file's size matter.
            Maze opened;
            opened.NewMaze(10);
            ASSERT_EQ(opened.GetMaze(path.c_str()).status, MazeReadStatus::Complete);
            ASSERT_EQ(opened.GetBlocks(), n);
            ASSERT_TRUE(SameCells(opened, maze, n)) << "a saved maze opens the same";
        } else if (saves > 0) {
            // File > Open of an earlier save into this window's maze.
            const int k = Below(saves < 4 ? saves : 4);
            // With two saves so far k is 0 or 1; from the fourth on, any slot. Before the first
            // save this kind does nothing but the common checks.
            ASSERT_EQ(maze.GetMaze(Path(k).c_str()).status, MazeReadStatus::Complete);
            // The opened maze may differ in size from the current one, so `n` no longer applies
            // here.
            ASSERT_EQ(maze.GetBlocks(), savedBlocks[k]);
            ASSERT_TRUE(SameCells(maze, savedMazes[k], savedBlocks[k]));
            ASSERT_TRUE(SnapshotEqualsGrid(maze, savedBlocks[k]));
            maze.SetName("soak.maz");
            maze.SetSize(Block);
            Repaint();
        }

        // Compared with the counts from SetUp rather than with zero, so only what an operation
        // adds or removes shows.
        ASSERT_EQ(LiveBrushCount(), brushes) << "a brush was left alive";
        ASSERT_EQ(LivePenCount(), pens) << "a pen was left alive";
        ASSERT_EQ(GetCurrentBrush(dc), brush) << "the DC lost its brush";
        ASSERT_EQ(GetCurrentPen(dc), pen) << "the DC lost its pen";

        // What was painted piece by piece is what a full repaint shows.
        if (op % 1000 == 999) {
            tracking = false;
            Bitmap fresh = Bitmap::Filled(Side, Side, 1.0, White);
            HDC check = CreateBitmapDC(&fresh);
            maze.DrawMaze(check);
            // Deleted before the assertion, which would otherwise return with this DC still open.
            DeleteBitmapDC(check);
            ASSERT_TRUE(fresh.pixels == window.pixels) << "the window does not show the maze";
        }
    }
}

}  // namespace
