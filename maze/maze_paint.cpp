/*
 * Draws maze blocks through GDI into whatever DC the caller passes. Rows run down and columns
 * across, so block (i, j) starts at x = j * width and y = i * height. Each painter holds its
 * colours in a scoped Selection; walls go through Fillit, while an open block is a plain
 * rectangle.
 */
#include "maze/maze_paint.h"

namespace {

// A brush (and with it maybe a pen) selected for one scope: the DC gets its
// own objects back and the new ones are freed, whatever the way out.
class Selection {
public:
    Selection(HDC dc, COLORREF brushColor) : dc_(dc), brush_(CreateSolidBrush(brushColor))
    {
        oldBrush_ = SelectObject(dc_, brush_);
    }
    Selection(HDC dc, COLORREF brushColor, COLORREF penColor) : Selection(dc, brushColor)
    {
        pen_ = CreatePen(PS_SOLID, 1, penColor);
        oldPen_ = SelectObject(dc_, pen_);
    }
    // The old objects go back first, since GDI must not delete one that is still selected. `pen_`
    // stays null after the brush-only constructor, so the DC's own pen then draws the outlines.
    ~Selection()
    {
        if (pen_ != nullptr) {
            SelectObject(dc_, oldPen_);
            DeleteObject(pen_);
        }
        SelectObject(dc_, oldBrush_);
        DeleteObject(brush_);
    }
    // A copy would free the same brush and pen twice.
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HBRUSH brush_;
    HBRUSH oldBrush_ = nullptr;
    HPEN pen_ = nullptr;
    HPEN oldPen_ = nullptr;
};

}  // namespace

void Fillit(HDC DC, int16_t i, int16_t j, int16_t width, int16_t height)
{
    RoundRect(DC, j * width, i * height, (j + 1) * width, (i + 1) * height, 2, 2);
}

void PaintMazeCells(HDC dc, const MazeCells& cells, int16_t width, int16_t height, COLORREF wall)
{
    const Selection walls(dc, wall);
    // The second bound keeps the indices inside the array even if `blocks` is larger.
    for (int16_t i = 0; i < cells.blocks && i < Maxblocks; ++i)
        for (int16_t j = 0; j < cells.blocks && j < Maxblocks; ++j)
            if (cells.cell[i][j] == 1)
                Fillit(dc, i, j, width, height);
}

void PaintWalls(HDC dc, const ClosedCells& closed, int16_t width, int16_t height)
{
    if (closed.count == 0)
        return;
    const Selection walls(dc, WallColor);
    for (int16_t k = 0; k < closed.count; ++k)
        Fillit(dc, closed.at[k].row, closed.at[k].column, width, height);
}

void PaintBlock(HDC dc, const MazeCells& cells, MazeCell block, int16_t width, int16_t height)
{
    const int16_t i = block.row, j = block.column;
    if (cells.cell[i][j] != 0) {
        const Selection wall(dc, WallColor);
        Fillit(dc, i, j, width, height);
        return;
    }
    // The pen takes the background colour too, so a wall's old outline disappears, and square
    // corners cover the whole block.
    const Selection opening(dc, GetBkColor(dc), GetBkColor(dc));
    Rectangle(dc, j * width, i * height, (j + 1) * width, (i + 1) * height);
}
