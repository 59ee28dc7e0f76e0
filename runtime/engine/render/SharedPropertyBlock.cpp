// Shared property blocks: a slot in a process-wide table for each live block, reused with a new
// generation once its block is gone.
#include "runtime/engine/render/SharedPropertyBlock.h"

#include <vector>

namespace engine {
namespace {

struct BlockSlot {
    const SharedPropertyBlock* block = nullptr;  // null while the slot is free
    std::uint32_t generation = 1;
};

std::vector<BlockSlot>& Slots() {
    static std::vector<BlockSlot> slots;
    return slots;
}

std::vector<std::uint32_t>& FreeSlots() {
    static std::vector<std::uint32_t> free;
    return free;
}

SharedBlockId TakeSlot(const SharedPropertyBlock& block) {
    std::vector<BlockSlot>& slots = Slots();
    std::vector<std::uint32_t>& free = FreeSlots();
    std::uint32_t index;
    if (free.empty()) {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
    } else {
        index = free.back();
        free.pop_back();
    }
    BlockSlot& slot = slots[index];
    slot.block = &block;
    return (static_cast<SharedBlockId>(slot.generation) << 32) | index;
}

}  // namespace

SharedPropertyBlock::SharedPropertyBlock() : m_Id(TakeSlot(*this)) {}

SharedPropertyBlock::SharedPropertyBlock(const SharedPropertyBlock& other)
    : m_Values(other.m_Values), m_Id(TakeSlot(*this)) {}

SharedPropertyBlock& SharedPropertyBlock::operator=(const SharedPropertyBlock& other) {
    m_Values = other.m_Values;
    return *this;
}

SharedPropertyBlock::~SharedPropertyBlock() {
    BlockSlot& slot = Slots()[static_cast<std::uint32_t>(m_Id)];
    slot.block = nullptr;
    // Generation 0 would let an id of 0 (none) name slot 0.
    if (++slot.generation == 0) slot.generation = 1;
    FreeSlots().push_back(static_cast<std::uint32_t>(m_Id));
}

const MaterialPropertyBlock* SharedPropertyBlock::Find(SharedBlockId id) {
    const std::vector<BlockSlot>& slots = Slots();
    const auto index = static_cast<std::uint32_t>(id);
    if (index >= slots.size()) return nullptr;
    const BlockSlot& slot = slots[index];
    if (slot.generation != static_cast<std::uint32_t>(id >> 32) || !slot.block) return nullptr;
    return &slot.block->Values();
}

}  // namespace engine
