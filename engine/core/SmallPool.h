#pragma once
// Memory for small objects made and dropped as the game plays (routine frames and their tasks,
// tweens): free lists by size, so a frame that starts and ends them reuses memory instead of
// asking the heap each time. Main thread only, as routines and tweens are.
#include <cstddef>

namespace eng::detail {

void* PoolAllocate(size_t size);
void PoolFree(void* p, size_t size);

// For std::allocate_shared.
template <typename T>
struct PoolAllocator {
    using value_type = T;
    PoolAllocator() = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(PoolAllocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) { PoolFree(p, n * sizeof(T)); }
    template <typename U>
    bool operator==(const PoolAllocator<U>&) const { return true; }
};

}  // namespace eng::detail
