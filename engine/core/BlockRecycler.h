// BlockRecycler: recycled memory for the small records a game makes and drops all the
// time (a hash node per callback registered, a scheduled call's record): freed blocks are
// kept per size class (steps of 16 bytes up to 512) for the next request of that class, so
// a table that keeps its size allocates nothing once warm. Per thread; a block freed on
// another thread is merely kept there. RecyclingAllocator puts standard containers on it.
#pragma once

#include <cstddef>

namespace engine {

class BlockRecycler {
public:
    static constexpr std::size_t kStep = 16, kLargest = 512;
    // Memory for `size` bytes (larger requests go to the global operator new).
    static void* Take(std::size_t size);
    // Back for the next request of its size class (`size` as asked from Take).
    static void Give(void* block, std::size_t size) noexcept;
};

// A standard allocator over BlockRecycler; all instances are interchangeable.
template <class T>
struct RecyclingAllocator {
    using value_type = T;
    RecyclingAllocator() = default;
    template <class U>
    RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(BlockRecycler::Take(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { BlockRecycler::Give(p, n * sizeof(T)); }
    template <class U>
    friend bool operator==(const RecyclingAllocator&, const RecyclingAllocator<U>&) noexcept {
        return true;
    }
};

}  // namespace engine
