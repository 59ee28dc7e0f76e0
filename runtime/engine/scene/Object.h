// The base of everything a checked reference can point at (game objects, transforms, components),
// and the process-wide slot table that turns an ObjectId back into a live object or nothing.
#pragma once

#include <cstdint>

#include "runtime/engine/core/SlotTable.h"

namespace engine {

// Low 32 bits: slot index; high 32 bits: the slot's generation (never 0). 0 means "no object".
// An id stays unique for the life of the process: a freed slot gets a new generation.
using ObjectId = std::uint64_t;

class Object {
public:
    Object();
    // A copy is a new object with its own id.
    Object(const Object&);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId Id() const { return m_Id; }

    // The live object with this id, or nullptr once it has been freed (or for 0). Main thread only.
    // Inline: every checked reference resolves through it, many times a frame. A bounds check, one
    // load and a generation compare: a freed slot has moved to a new generation, so a stale id never
    // resolves, even once the slot holds another object.
    static Object* Find(ObjectId id) {
        const std::uint32_t index = SlotIndexOf(id);
        if (index >= s_SlotCount) return nullptr;
        // A free slot's value is null, so the generation alone decides.
        const Slot& slot = s_Slots[index];
        return slot.generation == SlotGenerationOf(id) ? slot.value : nullptr;
    }

private:
    using Slot = SlotTable<Object*>::Slot;
    friend struct ObjectTable;

    // The slot table's storage as it stands: set again by the table whenever it grows. Constant-
    // initialised, so a lookup made while other files' statics are being built finds an empty table.
    static const Slot* s_Slots;
    static std::uint32_t s_SlotCount;

    ObjectId m_Id;
};

}  // namespace engine
