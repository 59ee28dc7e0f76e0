// Base of an object-pool entry: a reference-pooled wrapper around one reusable thing (a scene object, a
// face animation, ...), with the name it is spawned by, a lock, a release priority and its last use time.
#pragma once

#include <cstdint>
#include <string>

#include "runtime/appfw/reference/IReference.h"

namespace appfw {

class ObjectPoolBase;

class ObjectBase : public IReference {
public:
    const std::string& Name() const { return m_Name; }
    // Opaque key of the wrapped thing (its address or id), by which ObjectPool::UnspawnTarget finds the
    // entry; 0 when the entry is only reached through its own pointer.
    std::uintptr_t Target() const { return m_Target; }

    // A locked entry is never released by the pool, used or not.
    bool Locked() const { return m_Locked; }
    void SetLocked(bool locked) { m_Locked = locked; }
    // Among unused entries, the lower priority is released first.
    int Priority() const { return m_Priority; }
    void SetPriority(int priority) { m_Priority = priority; }
    // Seconds on the pool's clock (real time) when the entry was last registered, spawned or unspawned.
    double LastUseTime() const { return m_LastUseTime; }
    bool IsInUse() const { return m_SpawnCount > 0; }
    int SpawnCount() const { return m_SpawnCount; }

    // An entry that answers false is kept even when the pool would release it.
    virtual bool CustomCanReleaseFlag() const { return true; }

    // Derived entries reset their own fields and then call this.
    void Clear() override;

protected:
    // The creator calls this once, before registering the entry with a pool.
    void Initialize(std::string name, std::uintptr_t target, bool locked = false, int priority = 0);

    virtual void OnSpawn() {}
    virtual void OnUnspawn() {}
    // Destroys the wrapped thing; isShutdown is true when the whole pool is going away. The entry itself
    // goes back to the reference pool right after.
    virtual void Release(bool isShutdown) = 0;

private:
    friend class ObjectPoolBase;

    std::string m_Name;
    std::uintptr_t m_Target = 0;
    bool m_Locked = false;
    int m_Priority = 0;
    double m_LastUseTime = 0.0;
    int m_SpawnCount = 0;
    std::size_t m_NameHash = 0;              // of m_Name, kept beside it in the idle list
    const ObjectPoolBase* m_Pool = nullptr;  // the pool holding it, or none
    std::size_t m_PoolIndex = 0;             // position in that pool's object list
    std::size_t m_IdleIndex = 0;             // position in that pool's idle list while unused
};

}  // namespace appfw
