#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <new>

// Storage for tables that comes from the system already zeroed, and elements that a vector makes
// without a value left as that zero, so a new table is not written twice: the fill that follows
// is the first touch of its pages, on whichever core fills them. Large blocks are fresh pages of
// their own; small ones come zeroed from calloc.
template <typename T>
class ZeroedAllocator {
public:
    using value_type = T;

    ZeroedAllocator() = default;
    template <typename U>
    ZeroedAllocator(const ZeroedAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > maxElements)
            throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        void* block = nullptr;
        if (bytes >= pagesFrom) {
            block =
                ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
            if (block == MAP_FAILED)
                throw std::bad_alloc();
        } else {
            block = std::calloc(n == 0 ? 1 : n, sizeof(T));
            if (!block)
                throw std::bad_alloc();
        }
        return static_cast<T*>(block);
    }

    void deallocate(T* block, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes >= pagesFrom)
            ::munmap(block, bytes);
        else
            std::free(block);
    }

    // The element keeps the zero its storage came with; a table grows only by being made anew
    // (see reallocate), never into storage it used before.
    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(static_cast<Args&&>(args)...);
    }

    friend bool operator==(const ZeroedAllocator&, const ZeroedAllocator&) { return true; }

private:
    static constexpr std::size_t pagesFrom = std::size_t{1} << 20;
    static constexpr std::size_t maxElements = static_cast<std::size_t>(-1) / sizeof(T);
};
