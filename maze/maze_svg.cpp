#include "maze/maze_svg.h"

#include "platform/rounded_corner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

std::string Number(int value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d", value);
    return text;
}

std::string Colour(COLORREF c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(c), GetGValue(c), GetBValue(c));
    return text;
}

// Edges fall on the device pixels a window's painter gives them (rounded
// from the window's pixels), so the picture is the window's at any scale.
struct DevicePixels {
    double scale;
    int operator()(int logical) const { return static_cast<int>(std::lround(logical * scale)); }
};

// Rows from y0 to y1 whose ends the corners cut by `inset` pixels.
struct Band {
    int y0, y1, inset;
};

// A rounded rectangle as the painter fills it, from x0, y0 to x3, y3 in
// device pixels with corners rounded by an ellipse of ew by eh: the rows the
// corners shape are bands of their own, the rows between them one band.
void AppendRounded(std::string& d, int x0, int y0, int x3, int y3, int ew, int eh)
{
    const RoundedCorner corner(x3 - x0, y3 - y0, ew, eh);
    std::vector<Band> bands;
    for (int row = y0; row < y3;) {
        const int k = std::min(row - y0, y3 - 1 - row);
        const int inset = corner.Inset(k);
        const int next = k >= corner.rows ? y3 - corner.rows : row + 1;
        if (!bands.empty() && bands.back().inset == inset)
            bands.back().y1 = next;
        else
            bands.push_back(Band{row, next, inset});
        row = next;
    }
    if (x0 >= x3 || bands.empty())
        return;
    d += "M" + Number(x0 + bands.front().inset) + " " + Number(y0);
    for (const Band& band : bands)
        d += "H" + Number(x3 - band.inset) + "V" + Number(band.y1);
    for (auto band = bands.rbegin(); band != bands.rend(); ++band)
        d += "H" + Number(x0 + band->inset) + "V" + Number(band->y0);
    d += "z";
}

// A wall as a window paints it at this scale: the block with the corners of
// a 2 by 2 ellipse in device pixels, its one-pixel outline filled first and
// its inside, as much smaller as the outline is wide, painted over it.
void AppendWall(std::string& outlines, std::string& insides, const DevicePixels& at, int x, int y, int size)
{
    const int x0 = at(x), x1 = at(x + 1), x2 = at(x + size - 1), x3 = at(x + size);
    const int y0 = at(y), y1 = at(y + 1), y2 = at(y + size - 1), y3 = at(y + size);
    const int corner = at(2);
    AppendRounded(outlines, x0, y0, x3, y3, corner, corner);
    AppendRounded(insides, x1, y1, x2, y2, corner - (x1 - x0) - (x3 - x2), corner - (y1 - y0) - (y3 - y2));
}

}  // namespace

std::string MazeSvg(const MazeCells& cells, int16_t blockSize, double scale)
{
    const DevicePixels at{scale};
    const std::string side = Number(at(cells.blocks * blockSize));
    std::string outlines, insides;
    for (int16_t i = 0; i < cells.blocks && i < Maxblocks; ++i)
        for (int16_t j = 0; j < cells.blocks && j < Maxblocks; ++j)
            if (cells.cell[i][j] == 1) {
                AppendWall(outlines, insides, at, j * blockSize, i * blockSize, blockSize);
            }
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + side + "\" height=\"" + side +
           "\" viewBox=\"0 0 " + side + " " + side + "\" shape-rendering=\"crispEdges\">\n";
    svg += "<rect width=\"" + side + "\" height=\"" + side + "\" fill=\"#ffffff\"/>\n";
    if (!outlines.empty()) {
        svg += "<path fill=\"#000000\" d=\"" + outlines + "\"/>\n";
        svg += "<path fill=\"" + Colour(WallColor) + "\" d=\"" + insides + "\"/>\n";
    }
    svg += "</svg>\n";
    return svg;
}
