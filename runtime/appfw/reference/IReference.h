// Base of every object that lives in the reference pool (event arguments, entity data, pool entries).
// The pool resets an object through Clear() when it is given back, so the next user starts clean.
#pragma once

#include <cstdint>

namespace appfw {

class ReferenceCollection;

class IReference {
public:
    IReference() = default;
    // A copy is a new object that no pool knows about, so the pool bookkeeping is not copied.
    IReference(const IReference&) noexcept {}
    IReference& operator=(const IReference&) noexcept { return *this; }
    virtual ~IReference() = default;

    // Called by ReferencePool::Release before the object is parked; must leave it ready for reuse.
    virtual void Clear() = 0;

private:
    friend class ReferencePool;
    enum class PoolState : std::uint8_t { NotPooled, InUse, Parked };

    ReferenceCollection* m_Collection = nullptr;  // the per-type pool it came from, or none
    PoolState m_PoolState = PoolState::NotPooled;
};

}  // namespace appfw
