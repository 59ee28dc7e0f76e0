// Slot table behind TextureId: stores one payload per live texture and hands out checked handles.
// Destroyed slots bump their generation and are reused last-freed-first, so ids stay deterministic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

#include "runtime/engine/core/SlotTable.h"
#include "runtime/engine/render/TextureId.h"

namespace engine {

template <class Payload>
class TextureTable {
public:
    TextureId Add(Payload payload) {
        const std::uint32_t slot = m_Slots.Take();
        m_Slots[slot].value = std::move(payload);
        return {slot + 1, m_Slots[slot].generation};
    }

    // Null for "none", stale and foreign handles.
    const Payload* Find(TextureId id) const {
        return id.index == 0 ? nullptr : m_Slots.Find(id.index - 1, id.generation);
    }
    Payload* Find(TextureId id) { return const_cast<Payload*>(std::as_const(*this).Find(id)); }

    // Releases the payload (its destructor frees the texture). False when the handle is not alive.
    bool Remove(TextureId id) {
        if (!Find(id)) return false;
        m_Slots.Release(id.index - 1);
        return true;
    }

    std::size_t Count() const { return m_Slots.LiveCount(); }

private:
    SlotTable<Payload> m_Slots;
};

}  // namespace engine
