// The slot table behind ObjectId: a dense array of (object, generation) with a free list, so that
// looking an id up is one index and one compare.
#include "runtime/engine/scene/Object.h"

#include <cassert>
#include <vector>

namespace engine {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct SlotTable {
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
};

SlotTable& Table() {
    static SlotTable table;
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
    }
    t.slots[index].object = object;
    return MakeId(index, t.slots[index].generation);
}

void Unregister(ObjectId id) {
    SlotTable& t = Table();
    const auto index = static_cast<std::uint32_t>(id);
    assert(index < t.slots.size() && t.slots[index].generation == (id >> 32));
    Slot& slot = t.slots[index];
    slot.object = nullptr;
    if (++slot.generation == 0) slot.generation = 1;
    t.free.push_back(index);
}

}  // namespace

Object::Object() : m_Id(Register(this)) {}

Object::Object(const Object&) : m_Id(Register(this)) {}

Object::~Object() { Unregister(m_Id); }

Object* Object::Find(ObjectId id) {
    const SlotTable& t = Table();
    const auto index = static_cast<std::uint32_t>(id);
    if (index >= t.slots.size()) return nullptr;
    const Slot& slot = t.slots[index];
    return slot.generation == (id >> 32) ? slot.object : nullptr;
}

}  // namespace engine
