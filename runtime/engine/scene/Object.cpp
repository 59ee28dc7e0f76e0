// The slot table behind ObjectId: a dense array of (object, generation) with a free list, so that
// looking an id up is one index and one compare (Object::Find, inline in the header).
#include "runtime/engine/scene/Object.h"

#include <cassert>

#include "runtime/engine/scene/ObjectFrees.h"

namespace engine {

constinit const Object::Slot* Object::s_Slots = nullptr;
constinit std::uint32_t Object::s_SlotCount = 0;

struct ObjectTable {
    SlotTable<Object*> slots;
    std::uint64_t freed = 0;  // see ObjectsFreedSoFar

    // Lookups read the storage through the published pointer and size, never through the table.
    void Publish() {
        Object::s_Slots = slots.Data();
        Object::s_SlotCount = slots.Size();
    }
};

namespace {

// Never destroyed: objects freed while the process exits (statics of other files) still find it.
ObjectTable& Table() {
    static ObjectTable& table = *new ObjectTable;
    return table;
}

ObjectId Register(Object* object) {
    ObjectTable& t = Table();
    const std::uint32_t index = t.slots.Take();
    t.Publish();
    t.slots[index].value = object;
    return t.slots.PackedId(index);
}

void Unregister(ObjectId id) {
    ObjectTable& t = Table();
    assert(t.slots.Find(id));
    t.slots.Release(SlotIndexOf(id));
    ++t.freed;
}

}  // namespace

Object::Object() : m_Id(Register(this)) {}

Object::Object(const Object&) : m_Id(Register(this)) {}

Object::~Object() { Unregister(m_Id); }

std::uint64_t ObjectsFreedSoFar() { return Table().freed; }

}  // namespace engine
