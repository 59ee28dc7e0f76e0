// Shared property blocks: a slot in a process-wide table for each live block, reused with a new
// generation once its block is gone.
#include "runtime/engine/render/SharedPropertyBlock.h"

#include "runtime/engine/core/SlotTable.h"

namespace engine {
namespace {

SlotTable<const SharedPropertyBlock*>& Blocks() {
    static SlotTable<const SharedPropertyBlock*> blocks;
    return blocks;
}

SharedBlockId TakeSlot(const SharedPropertyBlock& block) {
    SlotTable<const SharedPropertyBlock*>& blocks = Blocks();
    const std::uint32_t index = blocks.Take();
    blocks[index].value = &block;
    return blocks.PackedId(index);
}

}  // namespace

SharedPropertyBlock::SharedPropertyBlock() : m_Id(TakeSlot(*this)) {}

SharedPropertyBlock::SharedPropertyBlock(const SharedPropertyBlock& other)
    : m_Values(other.m_Values), m_Id(TakeSlot(*this)) {}

SharedPropertyBlock& SharedPropertyBlock::operator=(const SharedPropertyBlock& other) {
    m_Values = other.m_Values;
    return *this;
}

SharedPropertyBlock::~SharedPropertyBlock() { Blocks().Release(SlotIndexOf(m_Id)); }

const MaterialPropertyBlock* SharedPropertyBlock::Find(SharedBlockId id) {
    const SharedPropertyBlock* const* block = Blocks().Find(id);
    return block ? &(*block)->Values() : nullptr;
}

}  // namespace engine
