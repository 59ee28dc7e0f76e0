// Slot table behind TextureId: stores one payload per live texture and hands out checked handles.
// Destroyed slots bump their generation and are reused last-freed-first, so ids stay deterministic.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/engine/render/TextureId.h"

namespace engine {

template <class Payload>
class TextureTable {
public:
    TextureId Add(Payload payload) {
        std::uint32_t slot;
        if (!m_Free.empty()) {
            slot = m_Free.back();
            m_Free.pop_back();
        } else {
            slot = static_cast<std::uint32_t>(m_Slots.size());
            m_Slots.emplace_back();
        }
        Slot& s = m_Slots[slot];
        s.payload = std::move(payload);
        s.alive = true;
        ++m_Count;
        return {slot + 1, s.generation};
    }

    // Null for "none", stale and foreign handles.
    const Payload* Find(TextureId id) const {
        const Slot* s = SlotOf(id);
        return s ? &s->payload : nullptr;
    }
    Payload* Find(TextureId id) { return const_cast<Payload*>(std::as_const(*this).Find(id)); }

    // Releases the payload (its destructor frees the texture). False when the handle is not alive.
    bool Remove(TextureId id) {
        if (!SlotOf(id)) return false;
        Slot* s = &m_Slots[id.index - 1];
        s->payload = Payload{};
        s->alive = false;
        s->generation = s->generation == UINT32_MAX ? 1 : s->generation + 1;
        m_Free.push_back(id.index - 1);
        --m_Count;
        return true;
    }

    std::size_t Count() const { return m_Count; }

private:
    struct Slot {
        Payload payload{};
        std::uint32_t generation = 1;
        bool alive = false;
    };

    const Slot* SlotOf(TextureId id) const {
        if (id.index == 0 || id.index > m_Slots.size()) return nullptr;
        const Slot& s = m_Slots[id.index - 1];
        return s.alive && s.generation == id.generation ? &s : nullptr;
    }

    std::vector<Slot> m_Slots;
    std::vector<std::uint32_t> m_Free;
    std::size_t m_Count = 0;
};

}  // namespace engine
