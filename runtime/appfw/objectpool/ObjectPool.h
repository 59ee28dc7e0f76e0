// A typed object pool over ObjectPoolBase: entries of type T (derived from ObjectBase) are registered,
// spawned by name, given back, and released by the rule of the base.
#pragma once

#include <type_traits>
#include <typeinfo>

#include "runtime/appfw/objectpool/ObjectPoolBase.h"

namespace appfw {

template <class T>
class ObjectPool final : public ObjectPoolBase {
    static_assert(std::is_base_of_v<ObjectBase, T>, "object-pool entries derive from ObjectBase");

public:
    ObjectPool(std::string name, const ObjectPoolSettings& settings)
        : ObjectPoolBase(std::move(name), typeid(T), settings) {}

    // Hands an entry acquired from the reference pool (and initialised) over to this pool; spawned means
    // it is lent to the caller right away. Refused (logged, false): null, already registered, not from
    // the reference pool, or a target that is already registered.
    bool Register(T* object, bool spawned) { return RegisterObject(object, spawned); }

    bool CanSpawn(std::string_view name = {}) const { return CanSpawnObject(name); }
    // An unused entry of that name (or, in a multi-spawn pool, any entry of that name), or null.
    T* Spawn(std::string_view name = {}) { return static_cast<T*>(SpawnObject(name)); }
    // The entry wrapping `target` when it may be lent now (unused, or any in a multi-spawn pool), else
    // null: for a caller that picks which of its idle objects it takes (those lying next to its others).
    T* SpawnTarget(std::uintptr_t target) { return static_cast<T*>(SpawnTargetObject(target)); }

    // Gives a lent entry back; an entry that is not lent from this pool is logged and refused.
    bool Unspawn(T* object) { return UnspawnObject(object); }
    bool UnspawnTarget(std::uintptr_t target) { return UnspawnTargetObject(target); }
    T* GetObjectByTarget(std::uintptr_t target) const { return static_cast<T*>(FindTarget(target)); }

    // Releases one unused, releasable entry now; false when it is lent, locked or not in this pool.
    bool ReleaseObject(T* object) { return ReleaseUnusedObject(object); }
};

}  // namespace appfw
