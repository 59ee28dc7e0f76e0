// The framework's entity component: entity groups, entities shown by id from object templates (loaded
// asynchronously, or at once when an idle instance or the loaded template is at hand) with a logic
// component, hidden back into their group's pool, attached to each other, and updated every frame.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "runtime/appfw/entity/EntityGroup.h"
#include "runtime/appfw/entity/EntityLogic.h"
#include "runtime/appfw/entity/EntityLogicType.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/objectpool/ObjectPoolComponent.h"
#include "runtime/appfw/resource/ResourceComponent.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"

namespace appfw {

// Main thread only. The event, object-pool and resource components and the registry must outlive this
// one; the entity objects live in the scene under `instanceRoot` (held by checked reference).
//
// Payloads: ShowEntity takes over the user data it is given. A payload acquired from the reference pool
// goes back to the pool when the entity is hidden (after OnHide and OnRecycle), when a hide cancels the
// load, or when the failure event is done with it; the caller must not release it itself. A payload
// that is not pooled stays its caller's and must outlive the show. The user data of hides, attaches and
// detaches is only lent for the call.
//
// Errors (a duplicate id, an unknown group or entity, a template that fails to load) are logged; a
// failed show also ends in ShowEntityFailureEventArgs.
class EntityComponent {
public:
    EntityComponent(EventComponent& events, ObjectPoolComponent& objectPools, ResourceComponent& resources,
                    const engine::ComponentRegistry& registry, engine::Transform& instanceRoot);
    // Shuts down (see Shutdown) when that has not happened yet, then destroys the groups and instances.
    ~EntityComponent();
    EntityComponent(const EntityComponent&) = delete;
    EntityComponent& operator=(const EntityComponent&) = delete;

    // The components templates are instantiated with; other pooled template users share it.
    const engine::ComponentRegistry& Registry() const { return m_Registry; }

    // ---- Groups
    // Creates the group's object "Entity Group - <name>" under the instance root and its instance pool.
    // False (logged) for an empty or taken name, or once the instance root is gone.
    bool AddEntityGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                        float instanceExpireTime, int instancePriority);
    bool HasEntityGroup(std::string_view name) const { return GetEntityGroup(name) != nullptr; }
    EntityGroup* GetEntityGroup(std::string_view name) const;
    // In creation order.
    std::vector<EntityGroup*> GetAllEntityGroups() const;
    int EntityGroupCount() const { return static_cast<int>(m_Groups.size()); }

    // ---- Showing and hiding
    // Shows entity `entityId` from the template at `entityAssetName` in the group, with a logic of
    // `logicType`: an idle instance of the asset is reused (same object), else the template is
    // instantiated, at once when it is loaded and otherwise once the load completes. The logic gets
    // OnInit the first time (per logic object), then OnShow; then ShowEntitySuccessEventArgs is queued.
    // `priority` orders template reads.
    void ShowEntity(int entityId, const EntityLogicType& logicType, const std::string& entityAssetName,
                    const std::string& entityGroupName, int priority = 0, IReference* userData = nullptr);
    template <std::derived_from<EntityLogic> T>
    void ShowEntity(int entityId, const std::string& entityAssetName, const std::string& entityGroupName,
                    int priority = 0, IReference* userData = nullptr) {
        ShowEntity(entityId, EntityLogicType::Of<T>(), entityAssetName, entityGroupName, priority, userData);
    }

    // Makes idle instances of the asset in the group, each with a logic of `logicType` (initialised at
    // its first show), until the group holds `count` reserved instances of it; they are kept through
    // automatic releases, so that later shows of the asset instantiate nothing. A template not loaded
    // yet is loaded first and the instances follow once it is. False (logged) for an unknown group or
    // an empty asset name.
    bool ReserveEntities(const EntityLogicType& logicType, const std::string& entityAssetName,
                         const std::string& entityGroupName, int count);
    template <std::derived_from<EntityLogic> T>
    bool ReserveEntities(const std::string& entityAssetName, const std::string& entityGroupName, int count) {
        return ReserveEntities(EntityLogicType::Of<T>(), entityAssetName, entityGroupName, count);
    }

    // Hides the entity and, first, every entity attached below it; it is detached from its parent, gets
    // OnHide and OnRecycle, and its object is deactivated and parked in its group's pool. For an entity
    // still loading the show is cancelled (no event follows). False (logged) for an unknown id.
    bool HideEntity(int entityId, IReference* userData = nullptr);
    bool HideEntity(const EntityLogic& entity, IReference* userData = nullptr);
    void HideAllLoadedEntities(IReference* userData = nullptr);
    void HideAllLoadingEntities();

    // ---- Queries
    bool HasEntity(int entityId) const { return Find(entityId) != nullptr; }
    bool HasEntity(std::string_view entityAssetName) const { return GetEntity(entityAssetName) != nullptr; }
    bool IsLoadingEntity(int entityId) const { return m_Loading.contains(entityId); }
    // The shown entity's logic; null when there is none (never shown, hidden, or its object destroyed).
    EntityLogic* GetEntity(int entityId) const;
    // The first shown entity of that asset (groups in creation order, then show order); null when none.
    EntityLogic* GetEntity(std::string_view entityAssetName) const;
    std::vector<EntityLogic*> GetEntities(std::string_view entityAssetName) const;
    std::vector<EntityLogic*> GetAllLoadedEntities() const;
    // In ascending id order.
    std::vector<int> GetAllLoadingEntityIds() const;
    int EntityCount() const { return static_cast<int>(m_Entities.size()); }
    // The entity's own transform, and the object of its group (also for an entity still loading); null
    // when unknown.
    engine::Transform* GetEntityTransform(int entityId) const;
    engine::Transform* GetEntityGroupTransform(int entityId) const;

    // ---- Attaching
    // Hangs the child under the parent's transform (or the parent's descendant at the path, or the given
    // transform): detached from a former parent first, then OnAttached on the parent and OnAttachTo on
    // the child. An unknown path falls back to the parent's own transform (with a warning). False
    // (logged) when either entity is unknown or being hidden, or both ids are the same.
    bool AttachEntity(int childEntityId, int parentEntityId, IReference* userData = nullptr);
    bool AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath,
                      IReference* userData = nullptr);
    bool AttachEntity(int childEntityId, int parentEntityId, engine::Transform& parentTransform,
                      IReference* userData = nullptr);
    // OnDetached on the parent, then OnDetachFrom on the child (which goes back under its group's
    // object). False when the child is unknown (logged) or attached to nothing.
    bool DetachEntity(int childEntityId, IReference* userData = nullptr);
    void DetachChildEntities(int parentEntityId, IReference* userData = nullptr);
    EntityLogic* GetParentEntity(int childEntityId) const;
    // In attach order.
    std::vector<EntityLogic*> GetChildEntities(int parentEntityId) const;

    // ---- Frame and shutdown
    // OnUpdate of every shown entity: groups in creation order, entities in show order. Entities shown
    // during the pass wait for the next one; entities hidden during it are skipped.
    void Update(float elapseSeconds, float realElapseSeconds);
    // Hides every entity with isShutdown true and cancels the loads; the groups stay (an update under way
    // may still be walking them) until the component is destroyed, which destroys their pools.
    void Shutdown();

private:
    enum class EntityStatus { Showing, Shown, Hiding };

    struct EntityInfo {
        int Id = 0;
        std::uint64_t ShowSerial = 0;
        EntityGroup* Group = nullptr;
        engine::Ref<EntityLogic> Logic;
        engine::Ref<engine::GameObject> Instance;
        IReference* Payload = nullptr;
        EntityStatus Status = EntityStatus::Showing;
        int ParentId = 0;
        std::vector<int> ChildIds;  // attach order
    };
    struct LoadingEntity {
        std::uint64_t Serial;
        EntityLogicType LogicType;
        std::string AssetName;
        EntityGroup* Group;
        IReference* UserData;
    };

    EntityInfo* Find(int entityId) const;
    // A fresh record under the id, in a reused node when one is spare.
    EntityInfo& AddEntityInfo(int entityId);
    void OnTemplateLoaded(int entityId, std::uint64_t serial, const engine::ObjectTemplate& objectTemplate);
    void OnTemplateFailed(int entityId, std::uint64_t serial, const engine::AssetFailure& failure);
    void FillReserve(EntityGroup& group, const EntityLogicType& logicType, const std::string& assetName,
                     const engine::ObjectTemplate& objectTemplate, int count);
    void ShowInstance(int entityId, const EntityLogicType& logicType, const std::string& assetName, EntityGroup& group,
                      IReference* userData, engine::GameObject& instance);
    void FailShow(int entityId, const EntityLogicType& logicType, const std::string& assetName,
                  const std::string& groupName, std::string errorMessage, IReference* userData);
    void InternalHideEntity(EntityInfo& info, IReference* userData);
    bool InternalAttachEntity(int childEntityId, int parentEntityId, engine::Transform* parentTransform,
                              std::string_view parentTransformPath, IReference* userData);
    // Ids of the shown entities, groups in creation order and each in show order, into `out`.
    void CollectEntityIds(std::vector<int>& out) const;
    static void ReleasePayload(IReference* payload);
    // Whether a shown or loading entity holds the record (a second show of the same payload that fails
    // must not give it back to the pool).
    bool IsPayloadInUse(const IReference* payload) const;

    EventComponent& m_Events;
    ObjectPoolComponent& m_ObjectPools;
    ResourceComponent& m_Resources;
    const engine::ComponentRegistry& m_Registry;
    engine::Ref<engine::Transform> m_InstanceRoot;
    std::vector<std::unique_ptr<EntityGroup>> m_Groups;               // creation order
    std::unordered_map<int, std::unique_ptr<EntityInfo>> m_Entities;  // lookup only
    // Nodes of hidden entities, reused by later shows so that a battle's steady churn of pickups and
    // effects allocates no bookkeeping.
    std::vector<decltype(m_Entities)::node_type> m_SpareNodes;
    std::map<int, LoadingEntity> m_Loading;                           // by entity id
    std::vector<std::pair<EntityInfo*, std::uint64_t>> m_UpdateScratch;  // (entry, show serial) of one pass
    std::uint64_t m_LastSerial = 0;
    int m_ReservedShows = 0;  // instances reserved over all groups: the bookkeeping is grown for them all shown
    bool m_IsShutdown = false;
};

}  // namespace appfw
