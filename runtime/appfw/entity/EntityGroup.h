// One entity group ("Map", "Player", "Effect", ...): its object under the entity component's root, the
// pool of idle instances of its entities with the pool's release settings, and its shown entities.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/appfw/entity/EntityLogic.h"
#include "runtime/appfw/resource/TemplateInstancePool.h"
#include "runtime/engine/scene/Ref.h"

namespace appfw {

// Created and owned by the entity component. Main thread only.
class EntityGroup {
public:
    EntityGroup(std::string name, const ObjectPoolSettings& instanceSettings, engine::GameObject& helper,
                std::unique_ptr<TemplateInstancePool> instances);
    // Destroys the group's object; the pool destroys the instances.
    ~EntityGroup();
    EntityGroup(const EntityGroup&) = delete;
    EntityGroup& operator=(const EntityGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    // The group's object: shown entities hang under it unless attached elsewhere, hidden ones are parked
    // there. Null once it has been destroyed.
    engine::Transform* Helper() const;

    // Release settings of the idle instances (real-time seconds); setting one releases at once.
    float InstanceAutoReleaseInterval() const { return m_Settings.AutoReleaseInterval; }
    void SetInstanceAutoReleaseInterval(float seconds);
    int InstanceCapacity() const { return m_Settings.Capacity; }
    void SetInstanceCapacity(int capacity);
    float InstanceExpireTime() const { return m_Settings.ExpireTime; }
    void SetInstanceExpireTime(float seconds);
    int InstancePriority() const { return m_Settings.Priority; }
    void SetInstancePriority(int priority);

    int EntityCount() const { return static_cast<int>(m_Entities.size()); }
    bool HasEntity(int entityId) const;
    bool HasEntity(std::string_view entityAssetName) const { return GetEntity(entityAssetName) != nullptr; }
    // The first shown entity of that asset, in show order; null when none.
    EntityLogic* GetEntity(std::string_view entityAssetName) const;
    std::vector<EntityLogic*> GetEntities(std::string_view entityAssetName) const;
    // In show order.
    std::vector<EntityLogic*> GetAllEntities() const;

private:
    friend class EntityComponent;

    struct Member {
        int EntityId;
        engine::Ref<EntityLogic> Logic;
        bool TakesUpdates = true;  // the logic's answer after its show
    };

    void Add(int entityId, EntityLogic& logic) { m_Entities.push_back({entityId, &logic}); }
    // Appends the live logics of the members in show order: those of the asset, or all without one.
    void CollectEntities(const std::string_view* entityAssetName, std::vector<EntityLogic*>& out) const;
    void Remove(int entityId);
    // Keeps a shown member's answer to TakesUpdates (the newest show of that id).
    void SetTakesUpdates(int entityId, bool takesUpdates);

    std::string m_Name;
    ObjectPoolSettings m_Settings;
    engine::Ref<engine::GameObject> m_Helper;
    std::unique_ptr<TemplateInstancePool> m_Instances;
    std::vector<Member> m_Entities;  // shown entities, in show order
};

}  // namespace appfw
