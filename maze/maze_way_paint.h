// How the way through looks, over the walls: a band through the middle of
// each block on it, in a colour of its own. The band's rectangles are the
// one description of it, painted into a DC here and written as paths by
// the pictures that are not pixels (SVG).
#pragma once

#include "maze/maze.h"
#include "maze/maze_way.h"

#include <cstdint>

// Dark blue: far from both the white floor and the grey walls in
// brightness as well as in hue, so it stays plain to every kind of colour
// vision and in black and white.
constexpr COLORREF WayColor = RGB(0, 32, 160);

// The sides of a block the band leaves by: to the blocks before and after
// it on the way, and out through the border at the two openings.
enum WaySides : uint8_t { WayUp = 1, WayRight = 2, WayDown = 4, WayLeft = 8, WayHere = 16 };

// For each block, WayHere and its sides when it lies on the way, else 0.
struct WayMarks {
    WayMarks() = default;
    WayMarks(const MazeWay& way, int16_t blocks);

    uint8_t at[Maxblocks][Maxblocks] = {};
};

struct WayRect {
    int left, top, right, bottom;
};

// The band in the block (row, column) with sides `marks`, blocks `size`
// pixels a side, a third of a block wide: a rectangle along it and one
// across it, as the sides ask, into `out`; returns how many.
int WayRectsOfBlock(int16_t row, int16_t column, uint8_t marks, int16_t size, WayRect (&out)[3]);

// The band over every block of the way, onto what is already in the DC.
void PaintWay(HDC dc, const WayMarks& marks, int16_t blocks, int16_t size);

// The block as `cells` hold it, and the band over it if `marks` put it on the way.
void PaintBlockWithWay(HDC dc, const MazeCells& cells, const WayMarks& marks, MazeCell block, int16_t size);
