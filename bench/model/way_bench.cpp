// Costs of perfect mazes and of the way through as a window shows it: making
// a thousand 30-block perfect mazes, and showing the way again after an edit
// on a 30-block maze of 72-pixel blocks (2160 pixels a side, the largest that
// fits a 3840 by 2160 window), at pixel ratios 1 and 2. Goal for the edit:
// well under a frame, 16 ms.
#include "maze/maze.h"
#include "maze/maze_perfect.h"
#include "maze/maze_rules.h"
#include "maze/maze_way.h"
#include "platform/graphics/memory_dc.h"
#include "shell/maze_way_view.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int16_t Largest = 72;

void BM_PerfectMazes_1000_Of30(benchmark::State& state)
{
    std::srand(1);
    MazeCells cells = BlankCells(30);
    for (auto _ : state) {
        for (int k = 0; k < 1000; ++k) {
            PerfectCells(cells, std::rand);
            benchmark::DoNotOptimize(cells);
        }
    }
}
BENCHMARK(BM_PerfectMazes_1000_Of30)->Unit(benchmark::kMillisecond);

void BM_FindWay_Perfect30(benchmark::State& state)
{
    std::srand(2);
    MazeCells cells = BlankCells(30);
    PerfectCells(cells, std::rand);
    for (auto _ : state)
        benchmark::DoNotOptimize(FindWay(cells));
}
BENCHMARK(BM_FindWay_Perfect30)->Unit(benchmark::kMicrosecond);

// A block of the way closed and opened again, the way following each: the
// whole way painted away, then painted back, as a click and its undo do.
// One iteration is two edits.
void WayAfterEdit(benchmark::State& state, double ratio)
{
    std::srand(3);
    Maze maze;
    maze.NewMaze(30);
    maze.PerfectMaze();
    maze.SetSize(Largest);
    HDC dc = CreateMemoryDC(30 * Largest, 30 * Largest, ratio);
    maze.DrawMaze(dc);
    MazeWayView view(maze);
    view.Show(dc);
    const MazeWay way = view.Way();
    const MazeCell cut = way.at[way.length / 2];
    const POINT at{static_cast<int16_t>(cut.row * Largest), static_cast<int16_t>(cut.column * Largest)};
    for (auto _ : state) {
        maze.ClickMaze(at, dc);
        view.Follow(dc);
        maze.ClickMaze(at, dc);
        view.Follow(dc);
    }
    state.counters["way_blocks"] = way.length;
    DeleteMemoryDC(dc);
}

void BM_WayAfterEdit_30Of72px(benchmark::State& state) { WayAfterEdit(state, 1.0); }
void BM_WayAfterEdit_30Of72px_Ratio2(benchmark::State& state) { WayAfterEdit(state, 2.0); }
BENCHMARK(BM_WayAfterEdit_30Of72px)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WayAfterEdit_30Of72px_Ratio2)->Unit(benchmark::kMillisecond);

// Undo repaints the window: the walls and then the way over them.
void BM_RepaintWithWay_30Of72px(benchmark::State& state)
{
    std::srand(3);
    Maze maze;
    maze.NewMaze(30);
    maze.PerfectMaze();
    maze.SetSize(Largest);
    HDC dc = CreateMemoryDC(30 * Largest, 30 * Largest);
    MazeWayView view(maze);
    view.Show(dc);
    for (auto _ : state) {
        maze.DrawMaze(dc);
        view.PaintOver(dc);
    }
    DeleteMemoryDC(dc);
}
BENCHMARK(BM_RepaintWithWay_30Of72px)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
