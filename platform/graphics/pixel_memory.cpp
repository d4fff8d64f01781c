#include "platform/graphics/pixel_memory.h"

#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr size_t HugePage = size_t{2} << 20;
// Below this, most of a huge page would lie unused.
constexpr size_t HugeEnough = size_t{1} << 20;

bool InHugePages(size_t bytes, bool hugePages) { return hugePages && bytes >= HugeEnough; }

size_t WholeHugePages(size_t bytes) { return (bytes + HugePage - 1) / HugePage * HugePage; }

// A mapping of whole huge pages on a huge page's boundary: one huge page
// more is mapped, and what lies outside the aligned part is given back.
void* MapHugePages(size_t bytes)
{
    const size_t length = WholeHugePages(bytes);
    void* mapped = mmap(nullptr, length + HugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return nullptr;
    char* start = static_cast<char*>(mapped);
    const size_t before = (HugePage - reinterpret_cast<uintptr_t>(start) % HugePage) % HugePage;
    if (before != 0)
        munmap(start, before);
    munmap(start + before + length, HugePage - before);
    char* aligned = start + before;
    madvise(aligned, length, MADV_HUGEPAGE);
    // Every page now rather than a fault for each (nothing where the system
    // cannot), and where there are no huge pages, only the pages used.
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    madvise(aligned, (bytes + page - 1) / page * page, MADV_POPULATE_WRITE);
    return aligned;
}

}  // namespace

void* AllocatePixelMemory(size_t bytes, bool hugePages)
{
    if (InHugePages(bytes, hugePages))
        return MapHugePages(bytes);
    return std::malloc(bytes != 0 ? bytes : 1);
}

void FreePixelMemory(void* memory, size_t bytes, bool hugePages)
{
    if (memory == nullptr)
        return;
    if (InHugePages(bytes, hugePages))
        munmap(memory, WholeHugePages(bytes));
    else
        std::free(memory);
}
