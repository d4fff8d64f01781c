#include "maze/maze_svg.h"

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

// Edges fall on the device pixels a window's painter gives them (rounded
// from the window's pixels), so the picture is the window's at any scale.
struct DevicePixels {
    double scale;
    std::string operator()(int logical) const { return Number(static_cast<double>(std::lround(logical * scale))); }
};

// A wall's outline as a window paints it: the block less its four corner
// pixels, one pixel wide, filled; its inside is painted over it.
void AppendOutline(std::string& d, const DevicePixels& at, int x, int y, int size)
{
    const std::string x0 = at(x), x1 = at(x + 1), x2 = at(x + size - 1), x3 = at(x + size);
    const std::string y0 = at(y), y1 = at(y + 1), y2 = at(y + size - 1), y3 = at(y + size);
    d += "M" + x1 + " " + y0 + "H" + x2 + "V" + y1 + "H" + x3 + "V" + y2 + "H" + x2 + "V" + y3 + "H" + x1 + "V" + y2 +
         "H" + x0 + "V" + y1 + "H" + x1 + "z";
}

void AppendInside(std::string& d, const DevicePixels& at, int x, int y, int size)
{
    const std::string x1 = at(x + 1), x2 = at(x + size - 1), y1 = at(y + 1), y2 = at(y + size - 1);
    d += "M" + x1 + " " + y1 + "H" + x2 + "V" + y2 + "H" + x1 + "z";
}

}  // namespace

std::string MazeSvg(const MazeCells& cells, int16_t blockSize, double scale)
{
    const DevicePixels at{scale};
    const std::string side = at(cells.blocks * blockSize);
    std::string outlines, insides;
    for (int16_t i = 0; i < cells.blocks && i < Maxblocks; ++i)
        for (int16_t j = 0; j < cells.blocks && j < Maxblocks; ++j)
            if (cells.cell[i][j] == 1) {
                AppendOutline(outlines, at, j * blockSize, i * blockSize, blockSize);
                AppendInside(insides, at, j * blockSize, i * blockSize, blockSize);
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
