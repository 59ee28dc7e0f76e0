// The slot table behind ObjectId: a dense array of (object, generation) with a free list, so that
// looking an id up is one index and one compare (Object::Find, inline in the header).
#include "runtime/engine/scene/Object.h"

#include <cassert>
#include <vector>

namespace engine {

constinit const Object::Slot* Object::s_Slots = nullptr;
constinit std::uint32_t Object::s_SlotCount = 0;

struct SlotTable {
    std::vector<Object::Slot> slots;
    std::vector<std::uint32_t> free;

    // Lookups read the storage through the published pointer and size, never through the vector.
    void Publish() {
        Object::s_Slots = slots.data();
        Object::s_SlotCount = static_cast<std::uint32_t>(slots.size());
    }
};

namespace {

// Never destroyed: objects freed while the process exits (statics of other files) still find it.
SlotTable& Table() {
    static SlotTable& table = *new SlotTable;
    return table;
}

ObjectId MakeId(std::uint32_t index, std::uint32_t generation) {
    return (static_cast<ObjectId>(generation) << 32) | index;
}

ObjectId Register(Object* object) {
    SlotTable& t = Table();
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(t.slots.size());
        t.slots.emplace_back();
        t.Publish();
    }
    t.slots[index].object = object;
    return MakeId(index, t.slots[index].generation);
}

void Unregister(ObjectId id) {
    SlotTable& t = Table();
    const auto index = static_cast<std::uint32_t>(id);
    assert(index < t.slots.size() && t.slots[index].generation == (id >> 32));
    auto& slot = t.slots[index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    t.free.push_back(index);
}

}  // namespace

Object::Object() : m_Id(Register(this)) {}

Object::Object(const Object&) : m_Id(Register(this)) {}

Object::~Object() { Unregister(m_Id); }

}  // namespace engine
