// The base of everything a checked reference can point at (game objects, transforms, components),
// and the process-wide slot table that turns an ObjectId back into a live object or nothing.
#pragma once

#include <cstdint>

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
    static Object* Find(ObjectId id);

private:
    ObjectId m_Id;
};

}  // namespace engine
