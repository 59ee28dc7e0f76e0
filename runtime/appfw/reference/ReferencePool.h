// The process-wide reference pool: per-type free lists of IReference objects, so that short-lived
// records (event arguments, entity data, pool entries) are reused instead of allocated every time.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "runtime/appfw/reference/IReference.h"

namespace appfw {

// Counters of one type's pool; they run for the whole process (Clear and ClearAll count as removals).
struct ReferencePoolInfo {
    std::string TypeName;
    int UnusedReferenceCount = 0;   // parked, ready to hand out
    int UsingReferenceCount = 0;    // handed out and not given back yet
    int AcquireReferenceCount = 0;  // Acquire calls
    int ReleaseReferenceCount = 0;  // successful Release calls
    int AddReferenceCount = 0;      // objects created (by Acquire on an empty pool, or by Add)
    int RemoveReferenceCount = 0;   // parked objects freed by Clear/ClearAll
};

// One type's free list; reached only through ReferencePool.
class ReferenceCollection {
public:
    explicit ReferenceCollection(std::string typeName) { m_Info.TypeName = std::move(typeName); }

private:
    friend class ReferencePool;
    std::vector<std::unique_ptr<IReference>> m_Parked;
    ReferencePoolInfo m_Info;
};

// Main thread only. Ownership: an acquired object belongs to its user until it is given back with
// Release; parked objects belong to the pool. An object that is never released is never freed.
class ReferencePool {
public:
    // A parked T when there is one, else a new default-constructed T. Never null.
    template <class T>
    static T* Acquire() {
        static_assert(std::is_base_of_v<IReference, T>, "reference-pooled types derive from IReference");
        ReferenceCollection& collection = CollectionOf<T>();
        ++collection.m_Info.AcquireReferenceCount;
        ++collection.m_Info.UsingReferenceCount;
        T* reference = nullptr;
        if (!collection.m_Parked.empty()) {
            reference = static_cast<T*>(collection.m_Parked.back().release());
            collection.m_Parked.pop_back();
        } else {
            ++collection.m_Info.AddReferenceCount;
            reference = new T();
            reference->m_Collection = &collection;
        }
        reference->m_PoolState = IReference::PoolState::InUse;
        return reference;
    }

    // Clears the object and parks it in the pool it came from. Giving back null, an object that is
    // already parked, or one that was not acquired here logs an error and changes nothing (the caller
    // keeps an object that was never pooled). Returns whether the object was parked.
    static bool Release(IReference* reference);

    // True while the object is acquired and not yet given back.
    static bool IsInUse(const IReference* reference) {
        return reference && reference->m_PoolState == IReference::PoolState::InUse;
    }

    // Creates `count` parked objects of T ahead of use, so that the first acquisitions allocate nothing.
    template <class T>
    static void Add(int count) {
        ReferenceCollection& collection = CollectionOf<T>();
        collection.m_Info.AddReferenceCount += count;
        for (int i = 0; i < count; ++i) {
            auto reference = std::make_unique<T>();
            reference->m_Collection = &collection;
            reference->m_PoolState = IReference::PoolState::Parked;
            collection.m_Parked.push_back(std::move(reference));
        }
    }

    // Frees the parked objects of T; objects in use are not affected and may still be released later.
    template <class T>
    static void Clear() {
        ClearCollection(CollectionOf<T>());
    }
    static void ClearAll();

    template <class T>
    static ReferencePoolInfo GetInfo() {
        ReferenceCollection& collection = CollectionOf<T>();
        ReferencePoolInfo info = collection.m_Info;
        info.UnusedReferenceCount = static_cast<int>(collection.m_Parked.size());
        return info;
    }
    // Every type's counters, in the order the types were first used.
    static std::vector<ReferencePoolInfo> GetAllInfos();

private:
    template <class T>
    static ReferenceCollection& CollectionOf() {
        static ReferenceCollection& collection = Register(typeid(T));
        return collection;
    }
    static ReferenceCollection& Register(const std::type_info& type);
    static void ClearCollection(ReferenceCollection& collection);
};

}  // namespace appfw
