#include "maze/maze_svg.h"

#include "maze/maze_way_paint.h"
#include "platform/graphics/painter.h"

#include <cmath>
#include <cstdio>

namespace {

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

std::string Colour(COLORREF c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// One rectangle of the picture, columns left to right - 1, rows top to
// bottom - 1, as a subpath.
void AppendRun(std::string& d, int left, int right, int top, int bottom)
{
    if (left >= right)
        return;
    d += "M" + Number(left) + " " + Number(top) + "H" + Number(right) + "V" + Number(bottom) + "H" + Number(left) +
         "z";
}

// A wall as a window paints it, band by band of the painter's own layout,
// so that its edges and corners fall on the same device pixels at any
// scale: the outline in `pen`, the inside in `brush`.
void AppendWall(std::string& pen, std::string& brush, int x, int y, int size, double scale)
{
    for (const FigureBand& band : FigureLayout(PixelArea{x, y, x + size, y + size}, 2, 2, 1, scale)) {
        AppendRun(pen, band.a, band.b, band.top, band.bottom);
        AppendRun(brush, band.b, band.c, band.top, band.bottom);
        AppendRun(pen, band.c, band.d, band.top, band.bottom);
    }
}

// The way's band, on the device pixels the painter gives its rectangles.
std::string WayPath(const MazeWay& way, int16_t blocks, int16_t blockSize, double scale)
{
    const WayMarks marks(way, blocks);
    std::string d;
    WayRect rects[3];
    for (int16_t i = 0; i < blocks && i < Maxblocks; ++i)
        for (int16_t j = 0; j < blocks && j < Maxblocks; ++j)
            for (int k = 0, n = WayRectsOfBlock(i, j, marks.at[i][j], blockSize, rects); k < n; ++k)
                for (const FigureBand& band :
                     FigureLayout(PixelArea{rects[k].left, rects[k].top, rects[k].right, rects[k].bottom}, 0, 0, 1,
                                  scale))
                    AppendRun(d, band.a, band.d, band.top, band.bottom);
    return d;
}

}  // namespace

std::string MazeSvg(const MazeCells& cells, int16_t blockSize, double scale, const MazeWay* way)
{
    const std::string side = Number(static_cast<double>(std::lround(cells.blocks * blockSize * scale)));
    std::string outlines, insides;
    for (int16_t i = 0; i < cells.blocks && i < Maxblocks; ++i)
        for (int16_t j = 0; j < cells.blocks && j < Maxblocks; ++j)
            if (cells.cell[i][j] == 1)
                AppendWall(outlines, insides, j * blockSize, i * blockSize, blockSize, scale);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + side + "\" height=\"" + side +
           "\" viewBox=\"0 0 " + side + " " + side + "\" shape-rendering=\"crispEdges\">\n";
    svg += "<rect width=\"" + side + "\" height=\"" + side + "\" fill=\"#ffffff\"/>\n";
    if (!outlines.empty())
        svg += "<path fill=\"#000000\" d=\"" + outlines + "\"/>\n";
    if (!insides.empty())
        svg += "<path fill=\"" + Colour(WallColor) + "\" d=\"" + insides + "\"/>\n";
    const std::string wayPath = way != nullptr ? WayPath(*way, cells.blocks, blockSize, scale) : "";
    if (!wayPath.empty())
        svg += "<path fill=\"" + Colour(WayColor) + "\" d=\"" + wayPath + "\"/>\n";
    svg += "</svg>\n";
    return svg;
}
