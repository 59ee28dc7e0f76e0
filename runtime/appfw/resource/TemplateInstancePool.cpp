// Template instances kept in an object pool: registration as lent at creation, spawning by asset path,
// parking on return, and the destroy that a released entry does.
#include "runtime/appfw/resource/TemplateInstancePool.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "runtime/appfw/reference/ReferencePool.h"
#include "runtime/engine/assets/AssetPaths.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/core/Log.h"

namespace appfw {
namespace {

// A pool's capacity grown or shrunk by `change`, never below 0; an unlimited pool (int's largest
// capacity, as the UI's) stays unlimited instead of wrapping round to a negative capacity, which would
// release every idle instance at once.
int CapacityChangedBy(int capacity, int change) {
    constexpr int Unlimited = std::numeric_limits<int>::max();
    if (capacity == Unlimited) return Unlimited;
    const long long changed = static_cast<long long>(capacity) + change;
    return static_cast<int>(std::clamp<long long>(changed, 0, Unlimited));
}

std::uintptr_t TargetOf(const engine::GameObject& instance) { return static_cast<std::uintptr_t>(instance.Id()); }

}  // namespace

TemplateInstanceObject* TemplateInstanceObject::Create(std::string assetPath, engine::GameObject& instance) {
    auto* entry = ReferencePool::Acquire<TemplateInstanceObject>();
    entry->Initialize(std::move(assetPath), TargetOf(instance));
    entry->m_Instance = &instance;
    return entry;
}

void TemplateInstanceObject::Clear() {
    m_Instance.Reset();
    ObjectBase::Clear();
}

void TemplateInstanceObject::Release(bool isShutdown) { engine::Destroy(m_Instance.Get()); }

TemplateInstancePool::TemplateInstancePool(ObjectPoolComponent& pools, std::string poolName,
                                           const ObjectPoolSettings& settings, ResourceComponent& resources,
                                           const engine::ComponentRegistry& registry)
    : m_Pools(pools), m_PoolName(std::move(poolName)), m_Resources(resources), m_Registry(registry) {
    m_Pools.CreateObjectPool<TemplateInstanceObject>(m_PoolName, settings);
}

TemplateInstancePool::~TemplateInstancePool() { m_Pools.DestroyObjectPool<TemplateInstanceObject>(m_PoolName); }

ObjectPool<TemplateInstanceObject>* TemplateInstancePool::Pool() const {
    return m_Pools.GetObjectPool<TemplateInstanceObject>(m_PoolName);
}

engine::GameObject* TemplateInstancePool::Spawn(std::string_view assetPath, engine::Transform& parent) {
    ObjectPool<TemplateInstanceObject>* pool = Pool();
    if (!pool) return nullptr;
    // An entry whose object was destroyed from outside is useless: release it and look again.
    while (TemplateInstanceObject* entry = pool->Spawn(assetPath)) {
        if (engine::GameObject* instance = entry->Instance(); instance && !instance->IsDestroying()) {
            instance->transform().SetParent(&parent, false);
            instance->SetActive(true);
            return instance;
        }
        Drop(*pool, *entry);
    }
    return nullptr;
}

const engine::ObjectTemplate* TemplateInstancePool::FindLoadedTemplate(std::string_view assetPath) const {
    return m_Resources.GetLoadedAsset<engine::ObjectTemplate>(assetPath);
}

void TemplateInstancePool::LoadTemplate(const std::string& assetPath, int priority, LoadedCallback onLoaded,
                                        FailedCallback onFailed) {
    const std::weak_ptr<bool> alive = m_Alive;
    m_Resources.LoadAsset(
        assetPath, engine::AssetType::ObjectTemplate, priority,
        [alive, assetPath, onLoaded = std::move(onLoaded), onFailed](const engine::Asset& asset) {
            if (alive.expired()) return;
            if (const auto* objectTemplate = engine::AssetAs<engine::ObjectTemplate>(&asset)) {
                onLoaded(*objectTemplate);
                return;
            }
            // Still exactly one callback: the caller's load ends as a failure instead of never.
            const engine::AssetFailure failure{assetPath, engine::AssetLoadStatus::WrongType,
                                               "TemplateInstancePool: '" + assetPath + "' did not load as an object template."};
            engine::Log::Error(failure.message);
            if (onFailed) onFailed(failure);
        },
        [alive, onFailed](const engine::AssetFailure& failure) {
            if (!alive.expired() && onFailed) onFailed(failure);
        });
}

engine::GameObject& TemplateInstancePool::Instantiate(const std::string& assetPath,
                                                      const engine::ObjectTemplate& objectTemplate,
                                                      engine::Transform& parent) {
    engine::GameObject& instance = engine::InstantiateTemplate(objectTemplate, m_Registry, parent);
    instance.SetName(std::string(engine::AssetFileStem(assetPath)) + "(Clone)");
    if (ObjectPool<TemplateInstanceObject>* pool = Pool())
        pool->Register(TemplateInstanceObject::Create(assetPath, instance), true);
    return instance;
}

void TemplateInstancePool::Unspawn(engine::GameObject& instance, engine::Transform* parkingParent) {
    ObjectPool<TemplateInstanceObject>* pool = Pool();
    if (!parkingParent || !pool || !pool->GetObjectByTarget(TargetOf(instance))) {
        Discard(instance);
        return;
    }
    instance.SetActive(false);
    instance.transform().SetParent(parkingParent, false);
    pool->UnspawnTarget(TargetOf(instance));
}

void TemplateInstancePool::Discard(engine::GameObject& instance) {
    ObjectPool<TemplateInstanceObject>* pool = Pool();
    TemplateInstanceObject* entry = pool ? pool->GetObjectByTarget(TargetOf(instance)) : nullptr;
    if (!entry) {
        engine::Destroy(instance);
        return;
    }
    Drop(*pool, *entry);
}

void TemplateInstancePool::Drop(ObjectPool<TemplateInstanceObject>& pool, TemplateInstanceObject& entry) {
    if (entry.Locked()) {
        entry.SetLocked(false);
        --m_Reserved;
        pool.SetCapacity(CapacityChangedBy(pool.Capacity(), -1));
    }
    if (entry.IsInUse()) pool.Unspawn(&entry);
    pool.ReleaseObject(&entry);
}

int TemplateInstancePool::Reserve(const std::string& assetPath, const engine::ObjectTemplate& objectTemplate,
                                  engine::Transform& parkingParent, int count,
                                  const std::function<void(engine::GameObject&)>& prepare) {
    ObjectPool<TemplateInstanceObject>* pool = Pool();
    if (!pool) return 0;
    const int missing = count - pool->LockedCount(assetPath);
    if (missing <= 0) return 0;
    // The capacity first: raising it releases nothing, and the idle reserve then never counts against
    // the other entries.
    pool->SetCapacity(CapacityChangedBy(pool->Capacity(), missing));
    std::vector<engine::GameObject*> made;
    made.reserve(static_cast<std::size_t>(missing));
    for (int i = 0; i < missing; ++i) {
        engine::GameObject& instance = Instantiate(assetPath, objectTemplate, parkingParent);
        if (prepare) prepare(instance);
        made.push_back(&instance);
    }
    // Given back newest first, so that shows take them oldest first, in the order of their making, as
    // they would take instances made on demand. Only the entries really locked are counted: an instance
    // whose entry is gone (a pool shut down by `prepare`) holds no room in the capacity.
    int locked = 0;
    for (auto it = made.rbegin(); it != made.rend(); ++it) {
        TemplateInstanceObject* entry = pool->GetObjectByTarget(TargetOf(**it));
        if (!entry) continue;
        entry->SetLocked(true);
        Unspawn(**it, &parkingParent);
        ++locked;
    }
    m_Reserved += locked;
    if (locked < missing) pool->SetCapacity(CapacityChangedBy(pool->Capacity(), locked - missing));
    return locked;
}

}  // namespace appfw
