/*
 * Finds the next block size by searching a table in ascending order, once for each step asked for.
 */
#include "shell/maze_zoom.h"

#include "maze/maze.h"

namespace {

constexpr int16_t Steps[] = {4,   5,   6,   7,   8,   10,  12,  14,  16,  20,  24,  28,  32,  40,  48,  56,  64,
                             80,  96,  112, 128, 160, 192, 224, 256, 320, 384, 448, 512, 640, 768, 896, 999};
constexpr int StepCount = sizeof Steps / sizeof Steps[0];
// OneStep falls back on these two limits when no entry lies beyond the size, so the table must end
// on them.
static_assert(Steps[0] == Minsize && Steps[StepCount - 1] == LargestBlockSize, "the steps span Maze > Size");

int16_t OneStep(int16_t size, bool up)
{
    if (up) {
        for (int k = 0; k < StepCount; ++k)
            if (Steps[k] > size)
                return Steps[k];
        return LargestBlockSize;
    }
    for (int k = StepCount - 1; k >= 0; --k)
        if (Steps[k] < size)
            return Steps[k];
    return Minsize;
}

}  // namespace

int16_t ZoomedBlockSize(int16_t size, int steps)
{
    // From 22, one step up gives 24 and one down 20; from 30, two up give 32, then 40.
    for (; steps > 0; --steps)
        size = OneStep(size, true);
    for (; steps < 0; ++steps)
        size = OneStep(size, false);
    return size;
}
