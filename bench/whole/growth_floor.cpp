// The floor of the right-click figure: the same growth as the benchmark's
// right click (a random maze of 30 blocks, 20-pixel blocks, 99 iterations)
// run by the model on an off-screen device context, with no window and no
// screen in between. Prints the median of several runs in milliseconds and
// the walls before and after.
#include "maze/maze.h"
#include "platform/graphics/testing.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

int CountWalls(const Maze& maze, int blocks)
{
    int walls = 0;
    const MazeCells cells = maze.Cells();
    for (int16_t i = 0; i < blocks; ++i)
        for (int16_t j = 0; j < blocks; ++j)
            walls += cells.cell[i][j] == 1 ? 1 : 0;
    return walls;
}

}  // namespace

int main()
{
    constexpr int Runs = 21;
    std::vector<double> times;
    int before = 0;
    int after = 0;
    Maze first;
    first.NewMaze(30);
    first.RandMaze();  // the program's first Maze > Random draws the same cells
    for (int run = 0; run < Runs; ++run) {
        Maze maze = first;
        maze.SetSize(20);
        maze.SetSteps(99);
        HDC dc = CreateMemoryDC(600, 600);
        maze.DrawMaze(dc);
        before = CountWalls(maze, 30);
        const auto start = std::chrono::steady_clock::now();
        maze.DoMazeIter(dc);
        const auto end = std::chrono::steady_clock::now();
        after = CountWalls(maze, 30);
        DeleteMemoryDC(dc);
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    std::printf("growth_ms=%.2f walls_before=%d walls_after=%d\n", times[Runs / 2], before, after);
    return 0;
}
