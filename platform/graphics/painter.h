// Figures painted into a bitmap, row by row and never stroked: the outline,
// as wide as the pen, in the pen's colour and the rest in the brush's colour,
// so every figure covers exactly the pixels its coordinates name, whatever
// the bitmap's pixel ratio.
#pragma once

#include "platform/graphics/bitmap.h"

#include <vector>

// A fill of part of a bitmap that is owed, not yet done: the figures painted
// next do it as they go, each pixel once, where they leave part of a row
// before them, and Settle does the rest. Row y of `device` (device pixels)
// is done from its left up to doneTo[y - device.top].
struct PendingFill {
    PendingFill(const Bitmap& target, const PixelArea& logical, uint32_t pixel);

    // Does what is still owed.
    void Settle(Bitmap& target);

    PixelArea device;
    uint32_t pixel;
    std::vector<int> doneTo;
};

// Rows `top` to `bottom` - 1 of a figure in device pixels, all alike: the
// pen from column a to b, the brush from b to c, the pen from c to d.
struct FigureBand {
    int top, bottom;
    int a, b, c, d;
};

// The bands Painter::Figure paints for `box` at `ratio`, whole (no clip), so
// that a figure can be drawn elsewhere (as SVG, say) on the same pixels.
std::vector<FigureBand> FigureLayout(const PixelArea& box, int ellipseWidth, int ellipseHeight, int penWidth,
                                     double ratio);

class Painter {
public:
    // Paints anywhere in `target`.
    explicit Painter(Bitmap& target);

    // Figures do the part of `owed` that lies before them on their rows.
    void Owing(PendingFill* owed) { owed_ = owed; }

    // Each call returns the logical area it changed, empty when none.
    PixelArea Fill(const PixelArea& logical, uint32_t pixel);
    // A figure over `box` whose corners are rounded by an ellipse of
    // ellipseWidth by ellipseHeight pixels (0: square corners).
    PixelArea Figure(const PixelArea& box, int ellipseWidth, int ellipseHeight, int penWidth, uint32_t pen,
                     uint32_t brush);
    // The one-pixel outline along the inside of `box`, each of its pixels
    // exclusive-ored with `mask`: done twice, it leaves the bitmap as it was.
    PixelArea InvertOutline(const PixelArea& box, uint32_t mask);

private:
    // Row y's owed fill up to column `upTo`; from then on the row is done up
    // to `doneTo` at least.
    void PayOwed(int y, int upTo, int doneTo);

    Bitmap& target_;
    PixelArea clip_;
    PendingFill* owed_ = nullptr;
};
