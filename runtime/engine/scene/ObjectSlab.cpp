// The slab's chunks: whole huge pages taken from the heap, carved in order, given back only when the
// slab goes away.
#include "runtime/engine/scene/ObjectSlab.h"

#include <algorithm>
#include <new>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace engine {
namespace {

// Chunks are whole huge pages, asked to be backed as such: the objects are read scattered every
// frame (pooled segments, their parts), and with small pages nearly every one of those reads also
// misses the address translation cache.
constexpr std::size_t HugePage = std::size_t(2) << 20;

std::size_t ChunkBytes(std::size_t blockSize, std::size_t blocks) {
    return (blockSize * blocks + HugePage - 1) / HugePage * HugePage;
}

std::align_val_t ChunkAlignment(std::size_t blockAlignment) { return std::align_val_t(std::max(blockAlignment, HugePage)); }

}  // namespace

ObjectSlab::ObjectSlab(std::size_t blockSize, std::size_t alignment)
    : m_BlockSize((blockSize + alignment - 1) / alignment * alignment), m_Alignment(alignment) {}

ObjectSlab::~ObjectSlab() {
    for (void* chunk : m_Chunks) ::operator delete(chunk, ChunkAlignment(m_Alignment));
}

void* ObjectSlab::Allocate() {
    const std::lock_guard lock(m_Lock);
    if (!m_Free.empty()) {
        void* block = m_Free.back();
        m_Free.pop_back();
        return block;
    }
    if (m_Next == m_End) {
        const std::size_t bytes = ChunkBytes(m_BlockSize, BlocksPerChunk);
        const std::size_t blocks = bytes / m_BlockSize;
        m_Chunks.reserve(m_Chunks.size() + 1);
        m_Next = static_cast<char*>(::operator new(bytes, ChunkAlignment(m_Alignment)));
#if defined(__linux__)
        madvise(m_Next, bytes, MADV_HUGEPAGE);  // a hint: small pages still work
#endif
        m_End = m_Next + blocks * m_BlockSize;
        m_Chunks.push_back(m_Next);
        // Room for every block of the chunk to come back: freeing never allocates.
        m_Free.reserve(m_Chunks.size() * blocks);
    }
    void* block = m_Next;
    m_Next += m_BlockSize;
    return block;
}

void ObjectSlab::Free(void* block) noexcept {
    if (!block) return;
    const std::lock_guard lock(m_Lock);
    m_Free.push_back(block);
}

}  // namespace engine
