#pragma once

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

// Leaves freed heap blocks of many sizes holding `byte`, so that the next allocations of a
// library start out holding it too instead of whatever happened to be there. Drawing the same
// picture after different bytes shows whether it depends on memory the library never wrote.
inline void LeaveHeapHolding(unsigned char byte) {
    std::vector<void*> blocks;
    // Larger blocks come from the system as fresh zeroed pages anyway.
    for (std::size_t size = 16; size <= (std::size_t{1} << 16); size *= 2) {
        for (int k = 0; k < 8; ++k) {
            void* block = std::malloc(size);
            if (block == nullptr) continue;
            std::memset(block, byte, size);
            blocks.push_back(block);
        }
    }
    // Read back once, so the writes cannot be left out as dead stores.
    volatile unsigned char seen = 0;
    for (void* block : blocks) seen = seen ^ *static_cast<unsigned char*>(block);
    for (void* block : blocks) std::free(block);
}

// Bytes that leave different marks in anything read before it is written.
inline constexpr unsigned char kHeapPatterns[] = {0x00, 0xFF, 0x55};
