// Reusable instances of object templates (entity and form objects): an object pool of instantiated
// templates by asset path, and the template loads that make new instances when no idle one is left.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/appfw/objectpool/ObjectPoolComponent.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Ref.h"

namespace appfw {

// One pooled instance: the root object of an instantiated template, pooled under its asset path.
// Releasing the entry destroys the object (deferred to the end of the frame, like every destroy).
class TemplateInstanceObject final : public ObjectBase {
public:
    static TemplateInstanceObject* Create(std::string assetPath, engine::GameObject& instance);
    engine::GameObject* Instance() const { return m_Instance.Get(); }
    void Clear() override;

protected:
    void Release(bool isShutdown) override;

private:
    engine::Ref<engine::GameObject> m_Instance;
};

// Main thread only. The pool lives in the object-pool component under `poolName` and is looked up on
// every use, so a pool shut down from outside just means no reuse: instances are then destroyed when
// given back. The object-pool component, the resource component and the registry must outlive this.
class TemplateInstancePool {
public:
    using LoadedCallback = std::function<void(const engine::ObjectTemplate& objectTemplate)>;
    using FailedCallback = std::function<void(const engine::AssetFailure& failure)>;

    TemplateInstancePool(ObjectPoolComponent& pools, std::string poolName, const ObjectPoolSettings& settings,
                         ResourceComponent& resources, const engine::ComponentRegistry& registry);
    // Destroys the object pool and with it every instance, idle or not.
    ~TemplateInstancePool();
    TemplateInstancePool(const TemplateInstancePool&) = delete;
    TemplateInstancePool& operator=(const TemplateInstancePool&) = delete;

    // The object pool (its capacity, expire time, ...), or null once it has been shut down.
    ObjectPool<TemplateInstanceObject>* Pool() const;

    // An idle instance of the template, now lent out, moved under `parent` (keeping its local values)
    // and active again, as a new instance is; else null.
    engine::GameObject* Spawn(std::string_view assetPath, engine::Transform& parent);
    // The template when it is loaded already, else nullptr.
    const engine::ObjectTemplate* FindLoadedTemplate(std::string_view assetPath) const;
    // Loads the template; exactly one callback runs on a later frame, none once this pool is gone.
    void LoadTemplate(const std::string& assetPath, int priority, LoadedCallback onLoaded, FailedCallback onFailed);
    // A new instance under `parent`, named "<template file name>(Clone)" and lent out from the pool.
    engine::GameObject& Instantiate(const std::string& assetPath, const engine::ObjectTemplate& objectTemplate,
                                    engine::Transform& parent);

    // Makes idle instances of the template under `parkingParent` until the pool holds `count` reserved
    // ones of that asset, each given to `prepare` while still active, then parked. Reserved entries are
    // locked, so no automatic release takes them, and the pool's capacity grows by as many, so that the
    // other idle entries are released as before. Answers how many it locked.
    int Reserve(const std::string& assetPath, const engine::ObjectTemplate& objectTemplate,
                engine::Transform& parkingParent, int count, const std::function<void(engine::GameObject&)>& prepare);
    // Locked entries made by Reserve that are still in the pool's capacity.
    int ReservedCount() const { return m_Reserved; }

    // Gives a lent instance back: deactivated and parked under `parkingParent`. Without a parking place
    // (its object is gone) or a pool, the instance is destroyed instead.
    void Unspawn(engine::GameObject& instance, engine::Transform* parkingParent);
    // Takes a lent instance out of the pool for good and destroys it.
    void Discard(engine::GameObject& instance);

private:
    // Takes a spawned or idle entry out of the pool for good (its object is destroyed), unlocking a
    // reserved one first.
    void Drop(ObjectPool<TemplateInstanceObject>& pool, TemplateInstanceObject& entry);

    ObjectPoolComponent& m_Pools;
    std::string m_PoolName;
    ResourceComponent& m_Resources;
    const engine::ComponentRegistry& m_Registry;
    int m_Reserved = 0;
    std::shared_ptr<bool> m_Alive = std::make_shared<bool>(true);  // held weakly by load callbacks
};

}  // namespace appfw
