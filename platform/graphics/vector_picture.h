// A picture kept as the figures that painted it, not as pixels, so that it
// can be drawn at any size: on a page, as a PDF, or through a printer.
#pragma once

#include "platform/graphics/bitmap.h"
#include "platform/winservices.h"

#include <vector>

// One Rectangle or RoundRect as a DC was asked for it, in logical pixels:
// the outline `penWidth` wide inside `box` in `pen`, the rest in `brush`.
struct PictureFigure {
    PixelArea box;
    int ellipseWidth = 0, ellipseHeight = 0;
    int penWidth = 1;
    COLORREF pen = 0, brush = 0;
};

// The figures in the order painted, over a white square of `width` by
// `height` logical pixels.
struct VectorPicture {
    int width = 0, height = 0;
    std::vector<PictureFigure> figures;
};

// Where a picture goes in an area (of a page, in its own units): as large
// as fits, keeping its shape, centred.
struct Placement {
    double x = 0, y = 0;  // the picture's top left corner
    double scale = 1;     // units per logical pixel
};
Placement PlaceInArea(const VectorPicture& picture, double left, double top, double width, double height);

// A device context that paints nothing and keeps each figure drawn through
// it instead, over a picture of `width` by `height`. GetPixel gives
// CLR_INVALID and DrawFocusRect does nothing on it.
HDC CreateFigureDC(int width, int height);
// The figures drawn so far (null for any other DC), and the DC freed.
const VectorPicture* FigureDCPicture(HDC dc);
BOOL DeleteFigureDC(HDC dc);
