/*
 * Turns a found way into a band drawn over the maze. WayMarks records for each block which sides
 * the way crosses, WayRectsOfBlock turns those marks into pixel rectangles without needing a DC,
 * and PaintMarks draws them with the pen and brush WayBrush has selected. The SVG writer takes its
 * rectangles from the same function, so a change of geometry there affects both.
 */
#include "maze/maze_way_paint.h"

#include "maze/maze_paint.h"

namespace {

// Expects two blocks that are side by side; rows are compared first, and equal rows leave only
// left or right.
uint8_t SideTowards(MazeCell from, MazeCell to)
{
    if (to.row < from.row)
        return WayUp;
    if (to.row > from.row)
        return WayDown;
    return to.column < from.column ? WayLeft : WayRight;
}

// An opening leaves the maze through the side of the border it lies in.
uint8_t SideOut(MazeCell at, int16_t blocks)
{
    // Rows come first, so an opening in a corner leaves through the top or bottom.
    if (at.row == 0)
        return WayUp;
    if (at.row == blocks - 1)
        return WayDown;
    return at.column == 0 ? WayLeft : WayRight;
}

void PaintMarks(HDC dc, int16_t row, int16_t column, uint8_t marks, int16_t size)
{
    WayRect rects[3];
    const int n = WayRectsOfBlock(row, column, marks, size, rects);
    for (int k = 0; k < n; ++k)
        Rectangle(dc, rects[k].left, rects[k].top, rects[k].right, rects[k].bottom);
}

// The way's colour as pen and brush for one scope.
class WayBrush {
public:
    explicit WayBrush(HDC dc)
        : dc_(dc), brush_(CreateSolidBrush(WayColor)), pen_(CreatePen(PS_SOLID, 1, WayColor)),
          oldBrush_(SelectObject(dc, brush_)), oldPen_(SelectObject(dc, pen_))
    {
    }
    ~WayBrush()
    {
        // The DC must let go of the pen and brush before they can be deleted.
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        DeleteObject(pen_);
        DeleteObject(brush_);
    }
    WayBrush(const WayBrush&) = delete;
    WayBrush& operator=(const WayBrush&) = delete;

private:
    // Members are initialised in this order, so the brush and pen exist before the constructor
    // selects them.
    HDC dc_;
    HBRUSH brush_;
    HPEN pen_;
    HBRUSH oldBrush_;
    HPEN oldPen_;
};

}  // namespace

WayMarks::WayMarks(const MazeWay& way, int16_t blocks)
{
    if (way.outcome != WayOutcome::Found)
        return;
    // Each block is marked towards its predecessor and its successor, the two ends towards the
    // outside. For (0, 3), (1, 3), (1, 4) the middle block gets up and right.
    for (int16_t k = 0; k < way.length; ++k) {
        const MazeCell here = way.at[k];
        uint8_t m = WayHere;
        m |= k > 0 ? SideTowards(here, way.at[k - 1]) : SideOut(here, blocks);
        m |= k + 1 < way.length ? SideTowards(here, way.at[k + 1]) : SideOut(here, blocks);
        at[here.row][here.column] = m;
    }
}

int WayRectsOfBlock(int16_t row, int16_t column, uint8_t marks, int16_t size, WayRect (&out)[3])
{
    if ((marks & WayHere) == 0)
        return 0;
    // The band is a third of the block but at least 2 pixels: a size of 20 gives 6, running from 7
    // to 13.
    const int band = size / 3 < 2 ? 2 : size / 3;
    const int x = column * size, y = row * size;
    const int from = (size - band) / 2, to = from + band;
    int n = 0;
    if ((marks & (WayUp | WayDown | WayLeft | WayRight)) == 0)
        out[n++] = WayRect{x + from, y + from, x + to, y + to};
    // Each strip runs to the block's edge on a marked side and otherwise stops at the band's far
    // edge. For up and right at size 20, the upright one covers y 0 to 13 and the level one x 7 to
    // 20, overlapping in the centre to form the bend.
    if (marks & (WayUp | WayDown))
        out[n++] = WayRect{x + from, y + ((marks & WayUp) ? 0 : from), x + to, y + ((marks & WayDown) ? size : to)};
    if (marks & (WayLeft | WayRight))
        out[n++] = WayRect{x + ((marks & WayLeft) ? 0 : from), y + from, x + ((marks & WayRight) ? size : to), y + to};
    return n;
}

void PaintWay(HDC dc, const WayMarks& marks, int16_t blocks, int16_t size)
{
    const WayBrush way(dc);
    for (int16_t i = 0; i < blocks && i < Maxblocks; ++i)
        for (int16_t j = 0; j < blocks && j < Maxblocks; ++j)
            if (marks.at[i][j] != 0)
                PaintMarks(dc, i, j, marks.at[i][j], size);
}

void PaintBlockWithWay(HDC dc, const MazeCells& cells, const WayMarks& marks, MazeCell block, int16_t size)
{
    // The block goes first, since it covers its whole square and would wipe out the band.
    PaintBlock(dc, cells, block, size, size);
    // The marks are used as passed, not worked out again from `cells`.
    const uint8_t m = marks.at[block.row][block.column];
    if (m == 0)
        return;
    const WayBrush way(dc);
    PaintMarks(dc, block.row, block.column, m, size);
}
