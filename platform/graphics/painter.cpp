#include "platform/graphics/painter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// A figure's outer edge: a rectangle whose corners may be rounded by an
// ellipse of ew by eh pixels. Row y covers columns left + Inset(y) to
// right - 1 - Inset(y).
struct Edge {
    Edge(int left, int top, int right, int bottom, int ew, int eh)
        : left(left), top(top), right(right), bottom(bottom), ew(std::min(ew, right - left)),
          eh(std::min(eh, bottom - top)), cornerRows(this->ew < 2 || this->eh < 2 ? 0 : (this->eh + 1) / 2)
    {
    }

    // A pixel stays when its centre lies on or inside the corner ellipse drawn
    // through the centres of the edge pixels, so a 2 by 2 corner drops just
    // the corner pixel.
    int Inset(int y) const
    {
        const int k = std::min(y - top, bottom - 1 - y);
        if (k >= cornerRows)
            return 0;
        if (ew == 2 && eh == 2)
            return 1;  // the corner of every maze block
        const double rx = ew / 2.0, ry = eh / 2.0, ex = rx - 0.5, ey = ry - 0.5;
        const double v = (ry - k - 0.5) / ey;
        const double cut = std::ceil(rx - 0.5 - ex * std::sqrt(std::max(0.0, 1.0 - v * v)) - 1e-9);
        return static_cast<int>(std::clamp(cut, 0.0, std::ceil(rx)));
    }

    int left, top, right, bottom;
    int ew, eh;      // the corner ellipse, at most as big as the figure
    int cornerRows;  // rows at the top (and the bottom) that a corner narrows
};

// One row of a figure: pen from a to b, brush from b to c, pen from c to d.
// Rows of the outline itself are pen from a to d.
struct Row {
    int a, b, c, d;
};

// A figure's rows: an outline between the outer edge and the inner one, both
// with rounded corners, the inner corner as much smaller as the outline is
// wide. Between the rows that the corners and the outline's top and bottom
// shape, every row is the same.
struct Shape {
    Shape(const PixelArea& outerBox, const PixelArea& innerBox, int ew, int eh)
        : outer(outerBox.left, outerBox.top, outerBox.right, outerBox.bottom, ew, eh),
          inner(innerBox.left, innerBox.top, innerBox.right, innerBox.bottom,
                ew - (innerBox.left - outerBox.left) - (outerBox.right - innerBox.right),
                eh - (innerBox.top - outerBox.top) - (outerBox.bottom - innerBox.bottom)),
          hasInside(!innerBox.Empty())
    {
        middleTop = outer.top + outer.cornerRows;
        middleBottom = outer.bottom - outer.cornerRows;
        if (hasInside) {
            middleTop = std::max(middleTop, inner.top + inner.cornerRows);
            middleBottom = std::min(middleBottom, inner.bottom - inner.cornerRows);
        }
    }

    Row RowAt(int y) const
    {
        const int cut = outer.Inset(y);
        const int a = outer.left + cut, d = outer.right - cut;
        if (!hasInside || y < inner.top || y >= inner.bottom)
            return Row{a, d, d, d};
        const int innerCut = inner.Inset(y);
        return Row{a, inner.left + innerCut, inner.right - innerCut, d};
    }

    // Hands rows y0 to y1 - 1 to write(from, to, row) in bands of rows laid
    // out alike: the middle rows at once, the others one by one.
    template <typename Write>
    void ForEachBand(int y0, int y1, Write&& write) const
    {
        for (int y = y0; y < y1;) {
            const bool middle = y >= middleTop && y < middleBottom;
            const int end = middle ? std::min(middleBottom, y1) : y + 1;
            write(y, end, RowAt(y));
            y = end;
        }
    }

    Edge outer, inner;
    bool hasInside;
    int middleTop, middleBottom;  // the rows laid out alike
};

// Long runs go through the C library's block writes, which are several
// times quicker than a loop of pixels: white (every byte the same) as a
// memset, any other colour as copies of its first few pixels, doubling.
void FillLongRun(uint32_t* run, size_t count, uint32_t pixel)
{
    const uint32_t low = pixel & 0xFFu;
    if (pixel == low * 0x01010101u) {
        std::memset(run, static_cast<int>(low), count * sizeof(uint32_t));
        return;
    }
    const size_t seed = 32;
    std::fill_n(run, seed, pixel);
    for (size_t done = seed; done < count;) {
        const size_t chunk = std::min(done, count - done);
        std::memcpy(run + done, run, chunk * sizeof(uint32_t));
        done += chunk;
    }
}

// A short run (a maze block's row, its outline's pixel) is written in place,
// which costs less than a call.
inline void FillRun(uint32_t* line, int from, int to, uint32_t pixel)
{
    if (from >= to)
        return;
    const size_t count = static_cast<size_t>(to - from);
    uint32_t* run = line + from;
    if (count > 32) {
        FillLongRun(run, count, pixel);
    } else if (count >= 8) {
        // Blocks of eight, the last ending at the run's end over pixels
        // already written.
        const uint32_t block[8] = {pixel, pixel, pixel, pixel, pixel, pixel, pixel, pixel};
        for (size_t done = 0; done + 8 <= count; done += 8)
            std::memcpy(run + done, block, sizeof block);
        std::memcpy(run + count - 8, block, sizeof block);
    } else {
        for (size_t k = 0; k < count; ++k)
            run[k] = pixel;
    }
}

// The box with its left above its right and its top above its bottom.
PixelArea Ordered(const PixelArea& box)
{
    PixelArea ordered = box;
    if (ordered.right < ordered.left)
        std::swap(ordered.left, ordered.right);
    if (ordered.bottom < ordered.top)
        std::swap(ordered.top, ordered.bottom);
    return ordered;
}

// A logical coordinate in the device pixels of a bitmap of that ratio.
inline int DevicePixel(double ratio, int logical)
{
    return ratio == 1.0 ? logical : static_cast<int>(std::lround(logical * ratio));
}

// A logical length, such as a corner's, in device pixels.
int DeviceLength(double ratio, int logical) { return DevicePixel(ratio, logical); }

// The device pixels that cover a logical area; empty when it is.
PixelArea DeviceArea(double ratio, const PixelArea& logical)
{
    if (logical.Empty())
        return PixelArea{};
    return PixelArea{DevicePixel(ratio, logical.left), DevicePixel(ratio, logical.top),
                     DevicePixel(ratio, logical.right), DevicePixel(ratio, logical.bottom)};
}

// The figure is laid out in device pixels, so that its corners are as round
// as the device can show: the outline covers the device pixels of the
// logical pixels the pen covers, and the corners are ellipses the ratio
// times as big.
Shape DeviceShape(const PixelArea& ordered, int ellipseWidth, int ellipseHeight, int penWidth, double ratio)
{
    const int pw = std::max(penWidth, 0);
    const PixelArea outer = DeviceArea(ratio, ordered);
    const PixelArea inner = DeviceArea(
        ratio, PixelArea{ordered.left + pw, ordered.top + pw, ordered.right - pw, ordered.bottom - pw});
    return Shape(outer, inner, DeviceLength(ratio, std::abs(ellipseWidth)), DeviceLength(ratio, std::abs(ellipseHeight)));
}

}  // namespace

PendingFill::PendingFill(const Bitmap& target, const PixelArea& logical, uint32_t pixel) : pixel(pixel)
{
    // The device pixels a fill of `logical` covers, as Painter::Fill's.
    const PixelArea within = Ordered(logical).Intersected(target.LogicalBounds());
    this->device = DeviceArea(target.ratio, within).Intersected(PixelArea{0, 0, target.width, target.height});
    doneTo.assign(static_cast<size_t>(std::max(0, this->device.bottom - this->device.top)), this->device.left);
}

void PendingFill::Settle(Bitmap& target)
{
    // The bitmap may have been made anew meanwhile, of another size.
    const int bottom = std::min(device.bottom, target.height), right = std::min(device.right, target.width);
    for (int y = device.top; y < bottom; ++y) {
        int& done = doneTo[static_cast<size_t>(y - device.top)];
        FillRun(target.Row(y), done, right, pixel);
        done = device.right;
    }
}

std::vector<FigureBand> FigureLayout(const PixelArea& box, int ellipseWidth, int ellipseHeight, int penWidth,
                                     double ratio)
{
    std::vector<FigureBand> bands;
    const PixelArea ordered = Ordered(box);
    if (ordered.Empty())
        return bands;
    const Shape shape = DeviceShape(ordered, ellipseWidth, ellipseHeight, penWidth, ratio > 0 ? ratio : 1.0);
    shape.ForEachBand(shape.outer.top, shape.outer.bottom, [&](int first, int last, const Row& row) {
        if (row.a < row.d)
            bands.push_back(FigureBand{first, last, row.a, row.b, row.c, row.d});
    });
    return bands;
}

Painter::Painter(Bitmap& target) : target_(target), clip_(target.LogicalBounds()) {}

void Painter::PayOwed(int y, int upTo, int doneTo)
{
    if (y < owed_->device.top || y >= owed_->device.bottom)
        return;
    int& done = owed_->doneTo[static_cast<size_t>(y - owed_->device.top)];
    const int right = std::min(owed_->device.right, target_.width);
    FillRun(target_.Row(y), done, std::min(upTo, right), owed_->pixel);
    done = std::max(done, std::min(std::max(upTo, doneTo), right));
}

void Painter::RepeatRow(int first, int last, int a, int d)
{
    if (last - first < 2)
        return;
    if (copy_ == nullptr) {
        const uint32_t* line = target_.Row(first);
        for (int y = first + 1; y < last; ++y)
            std::copy_n(line + a, d - a, target_.Row(y) + a);
        return;
    }
    if (!copy_->Empty() && copy_->source == first && copy_->top == first + 1 && copy_->bottom == last &&
        copy_->right == a) {
        copy_->right = d;
        return;
    }
    copy_->Settle(target_);
    *copy_ = PendingCopy{first, first + 1, last, a, d};
}

bool PendingCopy::Meets(int first, int last, int a, int d) const
{
    if (Empty() || a >= right || d <= left)
        return false;
    return (first < bottom && last > top) || (source >= first && source < last);
}

void PendingCopy::Settle(Bitmap& target)
{
    // The bitmap may have been made anew meanwhile, of another size.
    const int rows = std::min(bottom, target.height), end = std::min(right, target.width);
    if (source < target.height && left < end) {
        const uint32_t* line = target.Row(source);
        for (int y = top; y < rows; ++y)
            std::copy_n(line + left, end - left, target.Row(y) + left);
    }
    *this = PendingCopy{};
}

void Painter::SetClip(const PixelArea& logical) { clip_ = logical.Intersected(target_.LogicalBounds()); }

PixelArea Painter::Fill(const PixelArea& logical, uint32_t pixel)
{
    return Figure(logical, 0, 0, 0, pixel, pixel);
}

PixelArea Painter::Figure(const PixelArea& box, int ellipseWidth, int ellipseHeight, int penWidth, uint32_t pen,
                          uint32_t brush)
{
    const PixelArea ordered = Ordered(box);
    const PixelArea clip = ordered.Intersected(clip_);
    if (clip.Empty())
        return PixelArea{};

    const double ratio = target_.ratio;
    const PixelArea device = DeviceArea(ratio, clip).Intersected(PixelArea{0, 0, target_.width, target_.height});
    auto column = [&](int x) { return std::clamp(x, device.left, device.right); };

    const Shape shape = DeviceShape(ordered, ellipseWidth, ellipseHeight, penWidth, ratio);
    shape.ForEachBand(device.top, device.bottom, [&](int first, int last, const Row& row) {
        const int a = column(row.a), b = column(row.b), c = column(row.c), d = column(row.d);
        if (a >= d)
            return;
        if (copy_ != nullptr && copy_->Meets(first, last, a, d))
            copy_->Settle(target_);
        if (owed_ != nullptr) {
            for (int y = first; y < last; ++y)
                PayOwed(y, a, d);
        }
        uint32_t* line = target_.Row(first);
        FillRun(line, a, b, pen);
        FillRun(line, b, c, brush);
        FillRun(line, c, d, pen);
        RepeatRow(first, last, a, d);
    });
    return clip;
}

PixelArea Painter::InvertOutline(const PixelArea& box, uint32_t mask)
{
    const PixelArea ordered = Ordered(box);
    const PixelArea clip = ordered.Intersected(clip_);
    if (clip.Empty())
        return PixelArea{};

    const double ratio = target_.ratio;
    auto device = [ratio](int logical) { return DevicePixel(ratio, logical); };
    // Each logical pixel of the outline once, whatever its device pixels.
    auto invert = [&](int x, int y) {
        if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom)
            return;
        const int x1 = std::min(device(x + 1), target_.width), y1 = std::min(device(y + 1), target_.height);
        for (int dy = device(y); dy < y1; ++dy) {
            uint32_t* line = target_.Row(dy);
            for (int dx = device(x); dx < x1; ++dx)
                line[dx] ^= mask;
        }
    };
    const int last = ordered.right - 1, bottom = ordered.bottom - 1;
    for (int y = ordered.top; y <= bottom; ++y) {
        if (y == ordered.top || y == bottom) {
            for (int x = ordered.left; x <= last; ++x)
                invert(x, y);
        } else {
            invert(ordered.left, y);
            if (last != ordered.left)
                invert(last, y);
        }
    }
    return clip;
}
