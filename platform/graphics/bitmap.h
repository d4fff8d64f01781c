// A window's or a memory DC's pixels, and rectangles of them. The window
// services paint here; the driver shows these pixels on the screen as they
// stand, without copying them.
#pragma once

#include "platform/graphics/pixel_memory.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Columns left to right - 1 and rows top to bottom - 1.
struct PixelArea {
    int left = 0, top = 0, right = 0, bottom = 0;

    bool Empty() const { return left >= right || top >= bottom; }
    // The smallest area holding both; an empty one adds nothing.
    PixelArea United(const PixelArea& other) const;
    PixelArea Intersected(const PixelArea& other) const
    {
        const PixelArea both{left > other.left ? left : other.left, top > other.top ? top : other.top,
                             right < other.right ? right : other.right, bottom < other.bottom ? bottom : other.bottom};
        return both.Empty() ? PixelArea{} : both;
    }
    bool operator==(const PixelArea& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const PixelArea& o) const { return !(*this == o); }
};

// 32-bit pixels 0xFFRRGGBB, row after row, `stride` pixels from the start of
// one row to the next. Coordinates given to the painter are logical: a
// logical pixel covers `ratio` device pixels each way.
struct Bitmap {
    int width = 0, height = 0;  // device pixels
    std::ptrdiff_t stride = 0;
    double ratio = 1.0;
    std::vector<uint32_t, PixelAllocator<uint32_t>> pixels;

    // A bitmap of `width` by `height` device pixels, every one `pixel`; an
    // empty one when either is not positive. `inHugePages` for a picture
    // painted once and read, not one kept (see pixel_memory.h).
    static Bitmap Filled(int width, int height, double ratio, uint32_t pixel, bool inHugePages = false);

    int LogicalWidth() const { return ratio == 1.0 ? width : static_cast<int>(width / ratio); }
    int LogicalHeight() const { return ratio == 1.0 ? height : static_cast<int>(height / ratio); }
    PixelArea LogicalBounds() const { return PixelArea{0, 0, LogicalWidth(), LogicalHeight()}; }

    uint32_t* Row(int y) { return pixels.data() + y * stride; }
    const uint32_t* Row(int y) const { return pixels.data() + y * stride; }
    uint32_t At(int x, int y) const { return Row(y)[x]; }
};

constexpr uint32_t OpaquePixel(uint8_t red, uint8_t green, uint8_t blue)
{
    return 0xFF000000u | (static_cast<uint32_t>(red) << 16) | (static_cast<uint32_t>(green) << 8) | blue;
}
