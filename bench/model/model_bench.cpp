// Costs of growing and drawing a maze into a memory DC, each drawing beside
// its floor: one Rectangle over the same visible area.
#include "maze/maze.h"
#include "maze/maze_history.h"
#include "platform/graphics/testing.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

// The row goes into the point's first field and the column into its second, so At(15, 29, 20) is
// {300, 580}.
POINT At(int16_t row, int16_t column, int16_t size)
{
    return POINT{static_cast<int16_t>(row * size), static_cast<int16_t>(column * size)};
}

// 30 by 30, every cell a wall.
Maze AllWalls(int16_t size)
{
    // The two clicks wall up the cells at either end of row 15. They come before SetSize because
    // their points are worked out for 20-pixel blocks: with blocks of 999, both 300 and 580 would
    // lie within the first block.
    Maze maze;
    maze.NewMaze(30);
    maze.ClickMaze(At(15, 0, 20), nullptr);
    maze.ClickMaze(At(15, 29, 20), nullptr);
    maze.SetSize(size);
    return maze;
}

// 30 by 30, a wall border around an open interior.
Maze OpenMaze()
{
    // Clicking each interior cell once turns its wall into open floor, 28 by 28 or 784 clicks.
    // Rows and columns 0 and 29 are left out and stay as the border.
    Maze maze = AllWalls(20);
    for (int16_t i = 1; i < 29; ++i)
        for (int16_t j = 1; j < 29; ++j)
            maze.ClickMaze(At(i, j, 20), nullptr);
    maze.SetSteps(99);
    return maze;
}

void BM_DoMazeIter_99Passes_Open30(benchmark::State& state)
{
    const Maze open = OpenMaze();
    HDC dc = CreateMemoryDC(600, 600);
    for (auto _ : state) {
        // Growth changes the cells, so each pass starts from a fresh copy of the open maze;
        // without it, later iterations would grow an already grown one. The copy is part of the
        // time measured.
        Maze maze = open;
        maze.DoMazeIter(dc);
        benchmark::DoNotOptimize(maze.GetBlocks());
        benchmark::ClobberMemory();
    }
    DeleteMemoryDC(dc);
}
BENCHMARK(BM_DoMazeIter_99Passes_Open30)->Unit(benchmark::kMicrosecond);

// The DC may be smaller than the maze. At 999 pixels a block the maze is 29970 pixels a side,
// still within int16_t, and a 1920x1080 DC shows parts of just 2 by 2 blocks.
void DrawAllWalls(benchmark::State& state, int16_t size, int w, int h)
{
    Maze maze = AllWalls(size);
    HDC dc = CreateMemoryDC(w, h);
    for (auto _ : state)
        maze.DrawMaze(dc);
    DeleteMemoryDC(dc);
}

void Floor(benchmark::State& state, int w, int h)
{
    HDC dc = CreateMemoryDC(w, h);
    HBRUSH brush = CreateSolidBrush(WallColor);
    HBRUSH old = SelectObject(dc, brush);
    for (auto _ : state)
        Rectangle(dc, 0, 0, w, h);
    // The old brush goes back first, as a brush must not be deleted while a DC has it selected.
    SelectObject(dc, old);
    DeleteObject(brush);
    DeleteMemoryDC(dc);
}

void BM_DrawMaze_20px_600x600(benchmark::State& state) { DrawAllWalls(state, 20, 600, 600); }
void BM_Floor_600x600(benchmark::State& state) { Floor(state, 600, 600); }
void BM_DrawMaze_999px_1920x1080(benchmark::State& state) { DrawAllWalls(state, 999, 1920, 1080); }
void BM_Floor_1920x1080(benchmark::State& state) { Floor(state, 1920, 1080); }
BENCHMARK(BM_DrawMaze_20px_600x600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_600x600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawMaze_999px_1920x1080)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_1920x1080)->Unit(benchmark::kMicrosecond);

// The changed-state rule compares a window's cells with those last saved:
// two equal 30-block mazes, the dearest comparison.
void BM_MazeCells_CompareEqual30(benchmark::State& state)
{
    const MazeCells a = OpenMaze().Cells();
    // An exact copy has no difference at which a comparison could stop early.
    const MazeCells b = a;
    for (auto _ : state)
        benchmark::DoNotOptimize(a == b);
}
BENCHMARK(BM_MazeCells_CompareEqual30);

// One step pushed, undone and redone on a full history of 30-block mazes.
void BM_MazeHistory_StepOnAFullHistory(benchmark::State& state)
{
    Maze maze = OpenMaze();
    MazeHistory history;
    // Filled to its depth before the clock starts, so that every push measured meets a full
    // history.
    for (size_t k = 0; k < MazeHistory::DefaultDepth; ++k)
        history.Push(maze.Cells());
    MazeCells restore = maze.Cells();
    for (auto _ : state) {
        history.Push(maze.Cells());
        history.Undo(maze.Cells(), &restore);
        // The cells that Undo gave back serve as the current ones here, and the same variable
        // takes the result. Redoing the step leaves the history as full as the next iteration
        // expects.
        history.Redo(restore, &restore);
        benchmark::DoNotOptimize(restore);
    }
    state.counters["bytes_per_window"] = static_cast<double>(MazeHistory::DefaultDepth * sizeof(MazeCells));
}
BENCHMARK(BM_MazeHistory_StepOnAFullHistory)->Unit(benchmark::kMicrosecond);

// Keeps each run's time per iteration so the ratios can be printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Iteration runs and aggregates share the run name as key. Once a median is stored, its name
    // in the set keeps later single runs from overwriting it; without repetitions the single run's
    // time stands.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        // With repetitions the median stands for the benchmark.
        for (const Run& run : runs) {
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Iteration && medians.count(name) == 0)
                times[name] = run.GetAdjustedRealTime();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times[name] = run.GetAdjustedRealTime();
                medians.insert(name);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio(const char* label, const std::string& drawing, const std::string& floor, double goal) const
    {
        const auto d = times.find(drawing), f = times.find(floor);
        // A benchmark left out by a filter has no time, and then no ratio is printed; a floor of
        // zero would make the division meaningless.
        if (d == times.end() || f == times.end() || f->second <= 0)
            return;
        // Both times must be in the same unit, as the registrations above see to. A drawing of 30
        // against a floor of 10 gives 3.00, which still meets a goal of 3.
        const double ratio = d->second / f->second;
        std::printf("%s: %.2f times the floor (goal: at most %g): %s\n", label, ratio, goal,
                    ratio <= goal ? "within the goal" : "OVER THE GOAL");
    }

private:
    std::map<std::string, double> times;
    std::set<std::string> medians;
};

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registered functions exactly, and the run must come first, since it
    // fills the reporter's times.
    reporter.PrintRatio("DrawMaze, 20-pixel blocks, 600x600", "BM_DrawMaze_20px_600x600", "BM_Floor_600x600", 3);
    reporter.PrintRatio("DrawMaze, 999-pixel blocks, 1920x1080", "BM_DrawMaze_999px_1920x1080", "BM_Floor_1920x1080",
                        5);
    benchmark::Shutdown();
    return 0;
}
