#include "platform/graphics/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// A large bitmap's memory comes fresh from the system, a page fault for each
// page as it is first filled; asking for all of its pages at once costs one
// call instead (and nothing where the system cannot).
void PrefaultPages(std::vector<uint32_t>& pixels, size_t count)
{
    constexpr size_t Large = 256 * 1024;
    if (count * sizeof(uint32_t) < Large)
        return;
    pixels.reserve(count);
    const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const uintptr_t start = (reinterpret_cast<uintptr_t>(pixels.data()) + page - 1) & ~(page - 1);
    const uintptr_t end = (reinterpret_cast<uintptr_t>(pixels.data() + count)) & ~(page - 1);
    if (end > start)
        madvise(reinterpret_cast<void*>(start), end - start, MADV_POPULATE_WRITE);
}

}  // namespace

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
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    PrefaultPages(bitmap.pixels, count);
    bitmap.pixels.assign(count, pixel);
    return bitmap;
}
