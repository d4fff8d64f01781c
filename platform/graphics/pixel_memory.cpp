#include "platform/graphics/pixel_memory.h"

#include <cstdlib>
#include <malloc.h>
#include <mutex>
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

// A large picture's memory used to come from malloc, and the C library, on
// giving the first one back, raised the sizes above which it maps blocks of
// their own and hands the top of its heap back to the system. Without that
// the top of the heap (what the encoder's libraries take and free) goes
// back after every picture and comes back as fresh pages, each cleared by
// the system, for the next picture of a batch. So the sizes are raised as
// the C library would have raised them, once.
void RaiseHeapThresholds(size_t bytes)
{
    // The C library's own limit for the first; a larger picture leaves both.
    constexpr size_t MostMapThreshold = size_t{32} << 20;
    static std::once_flag raised;
    std::call_once(raised, [bytes] {
        if (bytes > MostMapThreshold)
            return;
        mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes));
        mallopt(M_TRIM_THRESHOLD, static_cast<int>(2 * bytes));
    });
}

}  // namespace

void* AllocatePixelMemory(size_t bytes, bool hugePages)
{
    if (InHugePages(bytes, hugePages)) {
        RaiseHeapThresholds(bytes);
        return MapHugePages(bytes);
    }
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
