// The slab's chunks: taken from the heap with the blocks' alignment, carved in order, given back only
// when the slab goes away.
#include "runtime/engine/scene/ObjectSlab.h"

#include <new>

namespace engine {

ObjectSlab::ObjectSlab(std::size_t blockSize, std::size_t alignment)
    : m_BlockSize((blockSize + alignment - 1) / alignment * alignment), m_Alignment(alignment) {}

ObjectSlab::~ObjectSlab() {
    for (void* chunk : m_Chunks) ::operator delete(chunk, std::align_val_t(m_Alignment));
}

void* ObjectSlab::Allocate() {
    const std::lock_guard lock(m_Lock);
    if (!m_Free.empty()) {
        void* block = m_Free.back();
        m_Free.pop_back();
        return block;
    }
    if (m_Next == m_End) {
        const std::size_t bytes = m_BlockSize * BlocksPerChunk;
        m_Chunks.reserve(m_Chunks.size() + 1);
        m_Next = static_cast<char*>(::operator new(bytes, std::align_val_t(m_Alignment)));
        m_End = m_Next + bytes;
        m_Chunks.push_back(m_Next);
        // Room for every block of the chunk to come back: freeing never allocates.
        m_Free.reserve(m_Chunks.size() * BlocksPerChunk);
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
