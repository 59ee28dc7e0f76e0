// Object-pool entry base: set-up by the creator and reset for the reference pool.
// Clear returns an entry to its blank state before the reference pool parks it.
#include "runtime/appfw/objectpool/ObjectBase.h"

#include <functional>

namespace appfw {

void ObjectBase::Initialize(std::string name, std::uintptr_t target, bool locked, int priority) {
    m_Name = std::move(name);
    m_NameHash = std::hash<std::string>{}(m_Name);
    m_Target = target;
    m_Locked = locked;
    m_Priority = priority;
}

void ObjectBase::Clear() {
    m_Name.clear();
    m_NameHash = 0;
    m_Target = 0;
    m_Locked = false;
    m_Priority = 0;
    m_LastUseTime = 0.0;
    m_SpawnCount = 0;
    m_Pool = nullptr;
    m_PoolIndex = 0;
    m_IdleIndex = 0;
}

}  // namespace appfw
