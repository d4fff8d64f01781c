#include "platform/graphics/bitmap.h"

#include <algorithm>

PixelArea PixelArea::United(const PixelArea& other) const
{
    if (other.Empty())
        return *this;
    if (Empty())
        return other;
    return PixelArea{std::min(left, other.left), std::min(top, other.top), std::max(right, other.right),
                     std::max(bottom, other.bottom)};
}

Bitmap Bitmap::Filled(int width, int height, double ratio, uint32_t pixel)
{
    Bitmap bitmap;
    bitmap.ratio = ratio > 0 ? ratio : 1.0;
    if (width <= 0 || height <= 0)
        return bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.stride = width;
    bitmap.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), pixel);
    return bitmap;
}
