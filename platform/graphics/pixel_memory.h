// Where a bitmap's pixels live. A picture painted once and then read, as a
// memory DC's is, may ask for its memory in huge pages: the system hands
// over a fresh page at a cost for each, and a picture of a megabyte or more
// comes in one or a few large pages rather than hundreds of small ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

// `bytes` of memory for pixels, in huge pages when `hugePages` and it is
// large enough to be worth one (the memory then comes whole from the
// system, every page of it in place); null when there is none.
void* AllocatePixelMemory(size_t bytes, bool hugePages);
// Gives back what AllocatePixelMemory gave for the same `bytes` and choice.
void FreePixelMemory(void* memory, size_t bytes, bool hugePages);

// The allocator of a bitmap's pixels. Copies of a bitmap go in ordinary
// memory whatever the original's; a moved bitmap keeps its memory.
template <typename T>
class PixelAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    PixelAllocator() = default;
    explicit PixelAllocator(bool hugePages) : hugePages_(hugePages) {}
    // Implicit, as the containers' rebinding of an allocator asks.
    template <typename U>
    // cppcheck-suppress noExplicitConstructor
    PixelAllocator(const PixelAllocator<U>& other) : hugePages_(other.HugePages())
    {
    }

    T* allocate(size_t n)
    {
        void* memory = AllocatePixelMemory(n * sizeof(T), hugePages_);
        if (memory == nullptr)
            throw std::bad_alloc();
        return static_cast<T*>(memory);
    }
    void deallocate(T* memory, size_t n) { FreePixelMemory(memory, n * sizeof(T), hugePages_); }
    PixelAllocator select_on_container_copy_construction() const { return PixelAllocator(); }

    bool HugePages() const { return hugePages_; }
    template <typename U>
    bool operator==(const PixelAllocator<U>& other) const
    {
        return hugePages_ == other.HugePages();
    }
    template <typename U>
    bool operator!=(const PixelAllocator<U>& other) const
    {
        return !(*this == other);
    }

private:
    bool hugePages_ = false;
};
