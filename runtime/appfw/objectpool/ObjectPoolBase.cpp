// Object pool core. Idle entries are handed out last-in first-out; the release rule mirrors the
// documented order (expired first, then lowest priority and longest unused) so that it is deterministic.
#include "runtime/appfw/objectpool/ObjectPoolBase.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "runtime/appfw/reference/ReferencePool.h"
#include "runtime/engine/core/Log.h"

namespace appfw {

// Tracks every entry in m_Objects, the unused ones also in m_Idle, and those with a non-zero
// target in m_Targets. An entry stores its own position in both lists, so it can be unlinked
// without a search. Spawning takes an entry out of the idle list and raises its spawn count;
// unspawning lowers the count and puts the entry back once it reaches zero. Releases by capacity,
// expiry or timer all go through ReleaseCandidates, and Remove is where an entry leaves the pool.
ObjectPoolBase::ObjectPoolBase(std::string name, std::type_index objectType, const ObjectPoolSettings& settings)
    : m_Name(std::move(name)), m_ObjectType(objectType), m_Settings(settings) {}

ObjectPoolBase::~ObjectPoolBase() { Shutdown(); }

int ObjectPoolBase::CanReleaseCount() const {
    return static_cast<int>(std::count_if(m_Idle.begin(), m_Idle.end(), [this](const IdleEntry& entry) {
        return entry.object && IsReleasable(*entry.object);
    }));
}

int ObjectPoolBase::LockedCount(std::string_view name) const {
    return static_cast<int>(std::count_if(m_Objects.begin(), m_Objects.end(), [name](const ObjectBase* object) {
        return object->Locked() && object->Name() == name;
    }));
}

void ObjectPoolBase::SetCapacity(int capacity) {
    // Setting the present value returns early, so it triggers no release.
    if (m_Settings.Capacity == capacity) return;
    m_Settings.Capacity = std::max(capacity, 0);
    Release();
}

void ObjectPoolBase::SetExpireTime(float seconds) {
    if (m_Settings.ExpireTime == seconds) return;
    m_Settings.ExpireTime = std::max(seconds, 0.0f);
    Release();
}

bool ObjectPoolBase::RegisterObject(ObjectBase* object, bool spawned) {
    if (!object) {
        engine::Log::Error("Object pool '" + m_Name + "': can not register a null object.");
        return false;
    }
    // m_Pool is set whichever pool holds the entry, so one held by a different pool is refused
    // too.
    if (object->m_Pool) {
        engine::Log::Error("Object pool '" + m_Name + "': object '" + object->Name() + "' is already registered.");
        return false;
    }
    if (!ReferencePool::IsInUse(object)) {
        engine::Log::Error("Object pool '" + m_Name + "': object '" + object->Name() +
                           "' was not acquired from the reference pool.");
        return false;
    }
    // The emplace both tests and records the target, and comes after the other checks so that a
    // refused entry leaves nothing behind. Target 0 is never recorded, so many entries may share
    // it.
    if (object->Target() != 0 && !m_Targets.emplace(object->Target(), object).second) {
        engine::Log::Error("Object pool '" + m_Name + "': the target of object '" + object->Name() +
                           "' is already registered.");
        return false;
    }
    object->m_Pool = this;
    object->m_PoolIndex = m_Objects.size();
    // Idle time counts from registration, so an entry that is never spawned can still expire.
    object->m_LastUseTime = m_Time;
    m_Objects.push_back(object);
    if (spawned) {
        object->m_SpawnCount = 1;
        object->OnSpawn();
    } else {
        AddIdle(*object);
    }
    return true;
}

void ObjectPoolBase::AddIdle(ObjectBase& object) {
    // The holes are closed before the list would grow, so that it never holds more than it did with none.
    if (m_IdleHoles > 0 && m_Idle.size() == m_Idle.capacity()) CloseIdleHoles();
    // Read after any closing of holes, which shortens the list and would make an earlier index
    // wrong.
    object.m_IdleIndex = m_Idle.size();
    m_Idle.push_back({&object, object.m_NameHash});
}

void ObjectPoolBase::TakeIdle(ObjectBase& object) {
    // With A B C D E idle, taking B and then C leaves two holes in five places; taking D makes
    // three, more than 5 / 2 = 2, so the list closes up to A E.
    m_Idle[object.m_IdleIndex].object = nullptr;
    ++m_IdleHoles;
    // Popping trailing holes keeps a live entry at the back, where the search for the latest
    // returned entry begins.
    while (!m_Idle.empty() && !m_Idle.back().object) {
        m_Idle.pop_back();
        --m_IdleHoles;
    }
    // Closed once they outnumber the entries, so that a search walks past few and closing stays rare.
    if (m_IdleHoles > m_Idle.size() / 2) CloseIdleHoles();
}

void ObjectPoolBase::CloseIdleHoles() {
    std::erase_if(m_Idle, [](const IdleEntry& entry) { return !entry.object; });
    // Erasing keeps the order but shifts the entries, so each stored index has to be renewed
    // before TakeIdle uses it again.
    for (std::size_t i = 0; i < m_Idle.size(); ++i) m_Idle[i].object->m_IdleIndex = i;
    m_IdleHoles = 0;
}

ObjectBase* ObjectPoolBase::FindSpawnable(std::string_view name) const {
    // The standard guarantees that a string_view hashes like a string of the same characters, so
    // this matches the hash stored by Initialize.
    const std::size_t hash = std::hash<std::string_view>{}(name);
    // Walks from the back for last-in first-out order. The hash rules out most other names
    // cheaply, and the name comparison settles collisions.
    for (auto it = m_Idle.rbegin(); it != m_Idle.rend(); ++it)
        if (it->object && it->nameHash == hash && it->object->Name() == name) return it->object;
    // Reached only when no idle entry has the name, so a match here is already lent and gains
    // another user.
    if (m_Settings.AllowMultiSpawn)
        for (ObjectBase* object : m_Objects)
            if (object->Name() == name) return object;
    return nullptr;
}

bool ObjectPoolBase::CanSpawnObject(std::string_view name) const { return FindSpawnable(name) != nullptr; }

ObjectBase* ObjectPoolBase::SpawnObject(std::string_view name) {
    ObjectBase* object = FindSpawnable(name);
    if (!object) return nullptr;
    // A multi-spawn match may already be lent and so have no place in the idle list. The test must
    // come before Lend, which raises the count.
    if (object->m_SpawnCount == 0) TakeIdle(*object);
    Lend(*object);
    return object;
}

ObjectBase* ObjectPoolBase::SpawnTargetObject(std::uintptr_t target) {
    ObjectBase* object = FindTarget(target);
    if (!object || (object->m_SpawnCount > 0 && !m_Settings.AllowMultiSpawn)) return nullptr;
    if (object->m_SpawnCount == 0) TakeIdle(*object);
    Lend(*object);
    return object;
}

void ObjectPoolBase::Lend(ObjectBase& object) {
    ++object.m_SpawnCount;
    object.m_LastUseTime = m_Time;
    object.OnSpawn();
}

bool ObjectPoolBase::UnspawnObject(ObjectBase* object) {
    if (!object || object->m_Pool != this) {
        engine::Log::Error("Object pool '" + m_Name + "': can not unspawn an object that is not in this pool.");
        return false;
    }
    if (object->m_SpawnCount == 0) {
        engine::Log::Error("Object pool '" + m_Name + "': object '" + object->Name() + "' is not in use.");
        return false;
    }
    --object->m_SpawnCount;
    object->m_LastUseTime = m_Time;
    object->OnUnspawn();
    // In a multi-spawn pool an entry lent twice goes from 2 to 1 here and stays out of the idle
    // list until the second return.
    if (object->m_SpawnCount == 0) AddIdle(*object);
    return true;
}

bool ObjectPoolBase::UnspawnTargetObject(std::uintptr_t target) {
    ObjectBase* object = FindTarget(target);
    if (!object) {
        engine::Log::Error("Object pool '" + m_Name + "': no object wraps the given target.");
        return false;
    }
    return UnspawnObject(object);
}

ObjectBase* ObjectPoolBase::FindTarget(std::uintptr_t target) const {
    auto it = m_Targets.find(target);
    return it == m_Targets.end() ? nullptr : it->second;
}

bool ObjectPoolBase::ReleaseUnusedObject(ObjectBase* object) {
    if (!object || object->m_Pool != this || !IsReleasable(*object)) return false;
    Remove(*object, false);
    return true;
}

bool ObjectPoolBase::IsReleasable(const ObjectBase& object) const {
    return !object.IsInUse() && !object.Locked() && object.CustomCanReleaseFlag();
}

// With 10 idle entries and capacity 4 this asks for 6. A negative result asks for none beyond
// capacity, yet expired entries still go.
void ObjectPoolBase::Release() { ReleaseCandidates(IdleCount() - m_Settings.Capacity); }

// The total count is at least the number of candidates, so the quota spares no releasable entry.
void ObjectPoolBase::ReleaseAllUnused() { ReleaseCandidates(Count()); }

void ObjectPoolBase::ReleaseCandidates(int toReleaseCount) {
    // Any release restarts the automatic interval, including one called by hand or by a setter.
    m_AutoReleaseTime = 0.0f;
    // Candidates are copied out first because Remove changes m_Idle through TakeIdle, which would
    // upset a loop over that list.
    m_Candidates.clear();
    for (const IdleEntry& entry : m_Idle)
        if (entry.object && IsReleasable(*entry.object)) m_Candidates.push_back(entry.object);

    if (std::isfinite(m_Settings.ExpireTime)) {
        const double expiredBefore = m_Time - m_Settings.ExpireTime;
        std::size_t kept = 0;
        for (ObjectBase* object : m_Candidates) {
            // At time 100 with an expire time of 60 the limit is 40: an entry last used at 40
            // goes, one used at 41 stays. Each expired entry also counts towards the quota.
            if (object->LastUseTime() <= expiredBefore) {
                Remove(*object, false);
                --toReleaseCount;
            } else {
                // Survivors are packed to the front in place; the write position never overtakes
                // the one being read.
                m_Candidates[kept++] = object;
            }
        }
        m_Candidates.resize(kept);
    }
    if (toReleaseCount <= 0) return;
    // A total order (the pool index breaks the last ties) keeps the choice deterministic without a stable sort.
    std::sort(m_Candidates.begin(), m_Candidates.end(), [](const ObjectBase* a, const ObjectBase* b) {
        if (a->Priority() != b->Priority()) return a->Priority() < b->Priority();
        if (a->LastUseTime() != b->LastUseTime()) return a->LastUseTime() < b->LastUseTime();
        return a->m_PoolIndex < b->m_PoolIndex;
    });
    const int count = std::min<int>(toReleaseCount, static_cast<int>(m_Candidates.size()));
    // The sort is finished before the first removal, since Remove changes the pool index of the
    // entry it moves.
    for (int i = 0; i < count; ++i) Remove(*m_Candidates[i], false);
}

void ObjectPoolBase::Tick(float realElapseSeconds) {
    m_Time += realElapseSeconds;
    m_AutoReleaseTime += realElapseSeconds;
    // Release sets the timer back to zero, so time beyond the interval is not carried over. The
    // default infinite interval is never reached.
    if (m_AutoReleaseTime >= m_Settings.AutoReleaseInterval) Release();
}

void ObjectPoolBase::Shutdown() {
    // Every entry goes: the idle list is dropped at once, not searched for each of thousands of entries.
    m_Idle.clear();
    m_IdleHoles = 0;
    while (!m_Objects.empty()) Remove(*m_Objects.back(), true);
}

void ObjectPoolBase::Remove(ObjectBase& object, bool isShutdown) {
    ObjectBase* last = m_Objects.back();
    // The last entry fills the gap, so removal costs the same at any position but does not keep
    // m_Objects in registration order. When the entry is itself the last, these steps change
    // nothing before the pop.
    m_Objects[object.m_PoolIndex] = last;
    last->m_PoolIndex = object.m_PoolIndex;
    m_Objects.pop_back();
    // On shutdown the idle list is already empty, so the stored idle index must not be used.
    if (!object.IsInUse() && !isShutdown) TakeIdle(object);
    if (object.Target() != 0) m_Targets.erase(object.Target());
    object.Release(isShutdown);
    // Comes last, because the steps above still need the entry's indices, target and wrapped
    // thing.
    ReferencePool::Release(&object);
}

}  // namespace appfw
