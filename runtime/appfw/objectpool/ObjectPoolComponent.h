// The framework's object-pool component: owns the object pools by entry type and name, ticks them on
// real time every frame, and releases or shuts them all down together.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "runtime/appfw/objectpool/ObjectPool.h"

namespace appfw {

// Main thread only. Pools are ticked and released in creation order.
class ObjectPoolComponent {
public:
    ObjectPoolComponent() = default;
    ObjectPoolComponent(const ObjectPoolComponent&) = delete;
    ObjectPoolComponent& operator=(const ObjectPoolComponent&) = delete;
    ~ObjectPoolComponent() { Shutdown(); }

    // Null (and an error logged) when a pool of that type and name exists already. The pointer stays
    // valid until DestroyObjectPool or Shutdown.
    template <class T>
    ObjectPool<T>* CreateObjectPool(std::string name, const ObjectPoolSettings& settings = {}) {
        auto pool = std::make_unique<ObjectPool<T>>(std::move(name), settings);
        ObjectPool<T>* raw = pool.get();
        return Add(std::move(pool)) ? raw : nullptr;
    }
    template <class T>
    ObjectPool<T>* GetObjectPool(std::string_view name = {}) const {
        return static_cast<ObjectPool<T>*>(Find(typeid(T), name));
    }
    template <class T>
    bool HasObjectPool(std::string_view name = {}) const {
        return Find(typeid(T), name) != nullptr;
    }
    // Shuts the pool down (every entry released) and forgets it.
    template <class T>
    bool DestroyObjectPool(std::string_view name = {}) {
        return Destroy(typeid(T), name);
    }

    int Count() const { return static_cast<int>(m_Pools.size()); }

    void Update(float realElapseSeconds);
    void Release();
    void ReleaseAllUnused();
    void Shutdown();

private:
    ObjectPoolBase* Find(std::type_index type, std::string_view name) const;
    bool Add(std::unique_ptr<ObjectPoolBase> pool);
    bool Destroy(std::type_index type, std::string_view name);

    std::vector<std::unique_ptr<ObjectPoolBase>> m_Pools;
};

}  // namespace appfw
