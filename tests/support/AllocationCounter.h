// Counts every heap allocation made through operator new (plain, array and aligned forms) by
// replacing the global allocation functions. Replacements must be defined exactly once per
// program: include this header from the one source file of a test or benchmark program, never from
// a header or a library.
#pragma once

// The replacements pair malloc with free; GCC cannot see that through inlining and warns of a
// mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace slidefall::alloc {

// operator new calls since the program started; SDL's own malloc calls are not counted.
inline std::atomic<long> allocationCount{0};

// Called with the requested size at every counted allocation while set; for finding where
// allocations come from.
inline void (*allocationObserver)(std::size_t size) = nullptr;

inline long Allocations() {
    return allocationCount.load(std::memory_order_relaxed);
}

inline void* CountedAllocate(std::size_t size, std::size_t alignment) {
    allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (allocationObserver != nullptr) allocationObserver(size);
    if (size == 0) size = 1;
    void* memory = nullptr;
    if (alignment <= alignof(std::max_align_t)) {
        memory = std::malloc(size);
    } else {
        // aligned_alloc wants a size that is a multiple of the alignment.
        memory = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    }
    if (memory == nullptr) throw std::bad_alloc();
    return memory;
}

}  // namespace slidefall::alloc

void* operator new(std::size_t size) {
    return slidefall::alloc::CountedAllocate(size, 0);
}
void* operator new[](std::size_t size) {
    return slidefall::alloc::CountedAllocate(size, 0);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return slidefall::alloc::CountedAllocate(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return slidefall::alloc::CountedAllocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
