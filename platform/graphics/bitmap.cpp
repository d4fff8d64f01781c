#include "platform/graphics/bitmap.h"

#include <algorithm>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace {

// A large bitmap's memory comes fresh from the system, a page fault for each
// page as it is first filled; asking for all of its pages at once costs one
// call instead (and nothing where the system cannot).
void PrefaultPages(std::vector<uint32_t, PixelAllocator<uint32_t>>& pixels, size_t count)
{
    const size_t bytes = count * sizeof(uint32_t);
    if (bytes < size_t{256} * 1024)
        return;
    pixels.reserve(count);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    char* begin = reinterpret_cast<char*>(pixels.data());
    const size_t offset = (page - reinterpret_cast<uintptr_t>(begin) % page) % page;
    const size_t length = (bytes - offset) / page * page;
    if (length != 0)
        madvise(begin + offset, length, MADV_POPULATE_WRITE);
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

Bitmap Bitmap::Filled(int width, int height, double ratio, uint32_t pixel, bool inHugePages)
{
    Bitmap bitmap;
    bitmap.pixels = decltype(bitmap.pixels)(PixelAllocator<uint32_t>(inHugePages));
    bitmap.ratio = ratio > 0 ? ratio : 1.0;
    if (width <= 0 || height <= 0)
        return bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.stride = width;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (inHugePages)
        bitmap.pixels.reserve(count);
    else
        PrefaultPages(bitmap.pixels, count);
    bitmap.pixels.assign(count, pixel);
    return bitmap;
}
