// The way through a maze: the shortest way of open blocks, one step to a
// side at a time, between the two openings in its border.
#pragma once

#include "maze/maze.h"
#include "maze/maze_rules.h"

#include <cstddef>
#include <cstdint>

enum class WayOutcome : int16_t {
    Found,
    NoWay,          // two openings, but no way joins them
    NotTwoOpenings, // see `openings`
};

struct MazeWay {
    WayOutcome outcome = WayOutcome::NotTwoOpenings;
    int16_t openings = 0;  // open blocks in the border
    int16_t length = 0;    // blocks on the way, both openings among them
    // From the opening that comes first, row by row, to the other.
    MazeCell at[Maxblocks * Maxblocks];
};

MazeWay FindWay(const MazeCells& cells);

// Which blocks of the maze lie on the way: a row by row look-up.
struct WayBlocks {
    explicit WayBlocks(const MazeWay& way);
    bool Has(int16_t row, int16_t column) const;

    bool on[Maxblocks][Maxblocks] = {};
};

// What the way is, in words for the user, into `out` (always NUL-terminated).
void DescribeWay(const MazeWay& way, char* out, size_t outSize);
