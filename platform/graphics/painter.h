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

// Rows of figures still to be copied from the first row of their band, as
// figures side by side on the same rows (a row of maze blocks) leave them:
// rows top to bottom - 1, columns left to right - 1 (device pixels), each a
// copy of row `source` there. Copied once, as wide as all the figures, by
// the figure painted next where it would meet them, or by Settle.
struct PendingCopy {
    int source = 0, top = 0, bottom = 0, left = 0, right = 0;

    bool Empty() const { return top >= bottom || left >= right; }
    // Whether painting rows `first` to `last` - 1, columns a to d - 1, would
    // change what is to be copied or where it goes.
    bool Meets(int first, int last, int a, int d) const;
    // Does the copy.
    void Settle(Bitmap& target);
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
    // Paints anywhere in `target` until a clip is set.
    explicit Painter(Bitmap& target);

    // Limits painting to `logical`, within the bitmap.
    void SetClip(const PixelArea& logical);
    // Figures do the part of `owed` that lies before them on their rows.
    void Owing(PendingFill* owed) { owed_ = owed; }
    // Figures leave the rows of their bands after the first to `pending`,
    // which they settle first where they would meet it.
    void Copying(PendingCopy* pending) { copy_ = pending; }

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
    // Row y's owed fill (there is one) up to column `upTo`; from then on the
    // row is done up to `doneTo` at least.
    void PayOwed(int y, int upTo, int doneTo);
    // Rows first + 1 to last - 1, columns a to d - 1, as row `first`: left
    // to copy_ when there is one.
    void RepeatRow(int first, int last, int a, int d);

    Bitmap& target_;
    PixelArea clip_;
    PendingFill* owed_ = nullptr;
    PendingCopy* copy_ = nullptr;
};
