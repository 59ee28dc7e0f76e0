// The untyped core of an object pool: registration, spawn and unspawn, and the release rule (expired
// unused entries, then unused entries beyond capacity), driven by real time through Tick.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "runtime/appfw/objectpool/ObjectBase.h"

namespace appfw {

struct ObjectPoolSettings {
    bool AllowMultiSpawn = false;  // false: an entry is lent to one user at a time
    float AutoReleaseInterval = std::numeric_limits<float>::infinity();  // seconds (real time) between releases
    int Capacity = std::numeric_limits<int>::max();  // unused entries a release keeps (lent ones never count)
    float ExpireTime = std::numeric_limits<float>::infinity();  // seconds an entry may stay unused
    int Priority = 0;  // the pool's own priority, for diagnostics
};

// Main thread only. Ownership: a registered entry (acquired from the reference pool) belongs to the
// pool; when the pool releases it, the entry destroys what it wraps and goes back to the reference pool.
class ObjectPoolBase {
public:
    ObjectPoolBase(const ObjectPoolBase&) = delete;
    ObjectPoolBase& operator=(const ObjectPoolBase&) = delete;
    virtual ~ObjectPoolBase();

    const std::string& Name() const { return m_Name; }
    std::type_index ObjectType() const { return m_ObjectType; }
    bool AllowMultiSpawn() const { return m_Settings.AllowMultiSpawn; }
    int Count() const { return static_cast<int>(m_Objects.size()); }
    // Unused, unlocked entries that agree to be released.
    int CanReleaseCount() const;
    // Locked entries of that name, lent or not.
    int LockedCount(std::string_view name) const;

    int Capacity() const { return m_Settings.Capacity; }
    void SetCapacity(int capacity);  // releases at once
    float ExpireTime() const { return m_Settings.ExpireTime; }
    void SetExpireTime(float seconds);  // releases at once
    float AutoReleaseInterval() const { return m_Settings.AutoReleaseInterval; }
    void SetAutoReleaseInterval(float seconds) { m_Settings.AutoReleaseInterval = seconds; }
    int Priority() const { return m_Settings.Priority; }
    void SetPriority(int priority) { m_Settings.Priority = priority; }

    // Releases every releasable entry unused for longer than the expire time, then as many further
    // releasable entries (lowest priority first, then longest unused) as bring the unused entries down to
    // the capacity. Runs automatically (Tick) and when the capacity or expire time is set; giving entries
    // back never releases by itself, so a burst of returns stays warm until the next release.
    void Release();
    void ReleaseAllUnused();
    // Advances the pool's clock; an automatic Release runs once AutoReleaseInterval has passed since the
    // last release.
    void Tick(float realElapseSeconds);
    // Releases every entry, in use or not.
    void Shutdown();

protected:
    ObjectPoolBase(std::string name, std::type_index objectType, const ObjectPoolSettings& settings);

    bool RegisterObject(ObjectBase* object, bool spawned);
    bool CanSpawnObject(std::string_view name) const;
    ObjectBase* SpawnObject(std::string_view name);
    ObjectBase* SpawnTargetObject(std::uintptr_t target);
    bool UnspawnObject(ObjectBase* object);
    bool UnspawnTargetObject(std::uintptr_t target);
    ObjectBase* FindTarget(std::uintptr_t target) const;
    bool ReleaseUnusedObject(ObjectBase* object);

private:
    // An idle entry, or a hole left by one taken since: a reserved pool holds thousands of idle entries,
    // and taking one from the middle leaves its place empty rather than moving all those behind it.
    struct IdleEntry {
        ObjectBase* object = nullptr;
        std::size_t nameHash = 0;  // the object's, so that a search by name reads no other entry's object
    };

    bool IsReleasable(const ObjectBase& object) const;
    int IdleCount() const { return static_cast<int>(m_Idle.size() - m_IdleHoles); }
    void AddIdle(ObjectBase& object);
    void TakeIdle(ObjectBase& object);
    void CloseIdleHoles();
    ObjectBase* FindSpawnable(std::string_view name) const;
    void Lend(ObjectBase& object);
    void ReleaseCandidates(int toReleaseCount);
    void Remove(ObjectBase& object, bool isShutdown);

    std::string m_Name;
    std::type_index m_ObjectType;
    ObjectPoolSettings m_Settings;
    std::vector<ObjectBase*> m_Objects;  // every entry, lent or idle (owned, see above)
    std::vector<IdleEntry> m_Idle;       // unused entries and holes, the most recently unspawned last
    std::size_t m_IdleHoles = 0;         // never at the back
    std::unordered_map<std::uintptr_t, ObjectBase*> m_Targets;  // lookup only
    std::vector<ObjectBase*> m_Candidates;                       // scratch of Release
    double m_Time = 0.0;
    float m_AutoReleaseTime = 0.0f;
};

}  // namespace appfw
