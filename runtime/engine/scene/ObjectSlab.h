// ObjectSlab: fixed-size blocks carved from large chunks and reused through a free list, for the
// objects a scene makes by the thousand (game objects). Objects made one after another lie one after
// another in memory, so a pass over them in that order (a pool's segments, moved and read every frame)
// walks memory at a steady stride that the processor can fetch ahead, instead of jumping around a
// heap shared with every other allocation.
#pragma once

#include <cstddef>
#include <mutex>
#include <vector>

namespace engine {

// Chunks are kept until the slab goes away: a freed block waits for the next object of its size.
// Thread-safe: objects may be made on a loader thread and freed on the main one.
class ObjectSlab {
public:
    // Blocks of `blockSize` bytes (rounded up to `alignment`, a power of two), `alignment`-aligned.
    ObjectSlab(std::size_t blockSize, std::size_t alignment);
    ~ObjectSlab();
    ObjectSlab(const ObjectSlab&) = delete;
    ObjectSlab& operator=(const ObjectSlab&) = delete;

    void* Allocate();
    void Free(void* block) noexcept;
    std::size_t BlockSize() const { return m_BlockSize; }

private:
    static constexpr std::size_t BlocksPerChunk = 256;  // at least: a chunk is whole huge pages

    const std::size_t m_BlockSize;
    const std::size_t m_Alignment;
    std::mutex m_Lock;
    std::vector<void*> m_Chunks;
    // Freed blocks, the last freed on top: it is the warmest, and a pool that takes back and hands out
    // its last objects keeps them where they were.
    std::vector<void*> m_Free;
    char* m_Next = nullptr;  // the untouched rest of the newest chunk
    char* m_End = nullptr;
};

}  // namespace engine
