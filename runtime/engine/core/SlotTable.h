// SlotTable: values in a dense array addressed by checked ids (a slot index and the slot's generation),
// for tables whose ids outlive what they name: a freed slot moves to a new generation, so an id kept by
// mistake never reaches the slot's next value.
#pragma once

#include <cassert>
#include <cstdint>
#include <vector>

namespace engine {

// One number for an index and a generation: the index in the low 32 bits, the generation in the high.
// Generations start at 1 and skip 0, so a packed id is never 0 and 0 can mean "none".
constexpr std::uint64_t PackSlotId(std::uint32_t index, std::uint32_t generation) {
    return (static_cast<std::uint64_t>(generation) << 32) | index;
}
constexpr std::uint32_t SlotIndexOf(std::uint64_t id) { return static_cast<std::uint32_t>(id); }
constexpr std::uint32_t SlotGenerationOf(std::uint64_t id) { return static_cast<std::uint32_t>(id >> 32); }

// Freed slots are taken again last-freed-first, so the ids a run hands out depend only on its order of
// takes and releases (seeded runs repeat them). A freed slot's value is reset to T{} at once, so it
// holds on to nothing. Not thread-safe.
template <class T>
class SlotTable {
public:
    struct Slot {
        T value{};
        std::uint32_t generation = 1;
        bool live = false;
    };

    // A free slot (the last freed first, else a new one at the end), made live; its value is T{}.
    // Taking may move the storage: Data() changes.
    std::uint32_t Take() {
        std::uint32_t index;
        if (!m_Free.empty()) {
            index = m_Free.back();
            m_Free.pop_back();
        } else {
            index = static_cast<std::uint32_t>(m_Slots.size());
            m_Slots.emplace_back();
        }
        m_Slots[index].live = true;
        ++m_LiveCount;
        return index;
    }

    // Frees a live slot: its value back to T{}, its generation the next one.
    void Release(std::uint32_t index) {
        assert(index < m_Slots.size() && m_Slots[index].live);
        Slot& slot = m_Slots[index];
        slot.value = T{};
        slot.live = false;
        if (++slot.generation == 0) slot.generation = 1;
        m_Free.push_back(index);
        --m_LiveCount;
    }

    // The live value in the slot under that generation; null for a free slot, an older generation or
    // an index past the table.
    T* Find(std::uint32_t index, std::uint32_t generation) {
        if (index >= m_Slots.size()) return nullptr;
        Slot& slot = m_Slots[index];
        return slot.live && slot.generation == generation ? &slot.value : nullptr;
    }
    const T* Find(std::uint32_t index, std::uint32_t generation) const {
        return const_cast<SlotTable*>(this)->Find(index, generation);
    }
    T* Find(std::uint64_t packedId) { return Find(SlotIndexOf(packedId), SlotGenerationOf(packedId)); }
    const T* Find(std::uint64_t packedId) const {
        return Find(SlotIndexOf(packedId), SlotGenerationOf(packedId));
    }

    // The id naming a slot's current generation (live or not: check Slot::live).
    std::uint64_t PackedId(std::uint32_t index) const { return PackSlotId(index, m_Slots[index].generation); }

    Slot& operator[](std::uint32_t index) { return m_Slots[index]; }
    const Slot& operator[](std::uint32_t index) const { return m_Slots[index]; }
    const Slot* Data() const { return m_Slots.data(); }
    // Slots made so far, live or free.
    std::uint32_t Size() const { return static_cast<std::uint32_t>(m_Slots.size()); }
    std::uint32_t LiveCount() const { return m_LiveCount; }
    // Every slot, live or free, in index order.
    auto begin() { return m_Slots.begin(); }
    auto end() { return m_Slots.end(); }
    auto begin() const { return m_Slots.begin(); }
    auto end() const { return m_Slots.end(); }

private:
    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_Free;
    std::uint32_t m_LiveCount = 0;
};

}  // namespace engine
