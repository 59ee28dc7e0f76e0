// Object-pool component: pool lookup by (entry type, name) and the per-frame tick.
// Pools are few (one per kind or asset path), so lookups are a linear search in creation order.
#include "runtime/appfw/objectpool/ObjectPoolComponent.h"

#include <algorithm>

#include "runtime/engine/core/Log.h"

namespace appfw {

ObjectPoolBase* ObjectPoolComponent::Find(std::type_index type, std::string_view name) const {
    for (const auto& pool : m_Pools)
        if (pool->ObjectType() == type && pool->Name() == name) return pool.get();
    return nullptr;
}

bool ObjectPoolComponent::Add(std::unique_ptr<ObjectPoolBase> pool) {
    if (Find(pool->ObjectType(), pool->Name())) {
        engine::Log::Error("Object pool component: a pool named '" + pool->Name() + "' already exists for that type.");
        return false;
    }
    m_Pools.push_back(std::move(pool));
    return true;
}

bool ObjectPoolComponent::Destroy(std::type_index type, std::string_view name) {
    auto it = std::find_if(m_Pools.begin(), m_Pools.end(), [&](const auto& pool) {
        return pool->ObjectType() == type && pool->Name() == name;
    });
    if (it == m_Pools.end()) return false;
    std::unique_ptr<ObjectPoolBase> pool = std::move(*it);
    m_Pools.erase(it);
    pool->Shutdown();
    return true;
}

void ObjectPoolComponent::Update(float realElapseSeconds) {
    for (const auto& pool : m_Pools) pool->Tick(realElapseSeconds);
}

void ObjectPoolComponent::Release() {
    for (const auto& pool : m_Pools) pool->Release();
}

void ObjectPoolComponent::ReleaseAllUnused() {
    for (const auto& pool : m_Pools) pool->ReleaseAllUnused();
}

void ObjectPoolComponent::Shutdown() {
    for (const auto& pool : m_Pools) pool->Shutdown();
    m_Pools.clear();
}

}  // namespace appfw
