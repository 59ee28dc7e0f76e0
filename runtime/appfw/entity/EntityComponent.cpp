// Entity shows (pooled instance, loaded template or asynchronous load), hides with their children
// first, parent/child attachment, the per-frame update pass and the shutdown.
#include "runtime/appfw/entity/EntityComponent.h"

#include <algorithm>
#include <cassert>
#include <utility>
#include <vector>

#include "runtime/appfw/entity/ShowEntityEvents.h"
#include "runtime/appfw/text/TextFormat.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/scene/Scene.h"

namespace appfw {

// Shows, hides, attaches and updates entities, each a scene instance with an EntityLogic and an
// EntityInfo record in m_Entities. A show takes a pooled instance, else instantiates a loaded
// template, else waits in m_Loading for the template; the three ways meet in ShowInstance. Hiding
// a shown entity goes through InternalHideEntity, which returns the instance to its group's pool
// and the record to m_SpareNodes. Logic callbacks may call back into the component, so
// ShowInstance, Update and the load callbacks compare serials drawn from m_LastSerial to tell one
// show of an id from a later one.
EntityComponent::EntityComponent(EventComponent& events, ObjectPoolComponent& objectPools, ResourceComponent& resources,
                                 const engine::ComponentRegistry& registry, engine::Transform& instanceRoot)
    : m_Events(events),
      m_ObjectPools(objectPools),
      m_Resources(resources),
      m_Registry(registry),
      m_InstanceRoot(instanceRoot) {}

EntityComponent::~EntityComponent() {
    // Hiding runs logic callbacks and hands instances back to their pools, so the objects passed
    // to the constructor must still be alive here.
    if (!m_IsShutdown) Shutdown();
}

// ---- Groups

bool EntityComponent::AddEntityGroup(const std::string& name, float instanceAutoReleaseInterval, int instanceCapacity,
                                     float instanceExpireTime, int instancePriority) {
    if (name.empty() || HasEntityGroup(name)) {
        engine::Log::Error(Format("Entity group '{0}' is invalid or already exists.", name));
        return false;
    }
    engine::Transform* root = m_InstanceRoot.Get();
    if (!root) {
        engine::Log::Error(Format("Can not add entity group '{0}': the entity instance root is gone.", name));
        return false;
    }
    const ObjectPoolSettings settings{false, instanceAutoReleaseInterval, instanceCapacity, instanceExpireTime,
                                      instancePriority};
    // The group's own object under the root: shown instances get it as their parent and reserved
    // ones are parked there. Later code asks for it through Helper and takes null to mean that it
    // is gone.
    engine::GameObject& helper = root->gameObject().GetScene().CreateGameObject("Entity Group - " + name, root);
    auto instances = std::make_unique<TemplateInstancePool>(m_ObjectPools, "Entity Instance Pool (" + name + ")",
                                                            settings, m_Resources, m_Registry);
    m_Groups.push_back(std::make_unique<EntityGroup>(name, settings, helper, std::move(instances)));
    return true;
}

EntityGroup* EntityComponent::GetEntityGroup(std::string_view name) const {
    for (const auto& group : m_Groups)
        if (group->Name() == name) return group.get();
    return nullptr;
}

std::vector<EntityGroup*> EntityComponent::GetAllEntityGroups() const {
    std::vector<EntityGroup*> groups;
    for (const auto& group : m_Groups) groups.push_back(group.get());
    return groups;
}

// ---- Showing

void EntityComponent::ShowEntity(int entityId, const EntityLogicType& logicType, const std::string& entityAssetName,
                                 const std::string& entityGroupName, int priority, IReference* userData) {
    EntityGroup* group = GetEntityGroup(entityGroupName);
    std::string error;
    // Only the first refusal that applies is reported. Turning away an id that is shown or loading
    // matters beyond the message: AddEntityInfo relies on there being no record under the id.
    if (HasEntity(entityId))
        error = Format("Entity id '{0}' is already exist.", entityId);
    else if (IsLoadingEntity(entityId))
        error = Format("Entity '{0}' is already being loaded.", entityId);
    else if (!group)
        error = Format("Entity group '{0}' is not exist.", entityGroupName);
    else if (entityAssetName.empty())
        error = Format("Entity asset name of entity '{0}' is empty.", entityId);
    if (!error.empty()) {
        FailShow(entityId, logicType, entityAssetName, entityGroupName, std::move(error), userData);
        return;
    }

    TemplateInstancePool& instances = *group->m_Instances;
    engine::Transform* parent = group->Helper();
    // Without a group object neither the pool nor a loaded template is used. The request goes on
    // to the load, and OnTemplateLoaded reports the failure if the object is still gone by then.
    if (engine::GameObject* instance = parent ? instances.Spawn(entityAssetName, *parent) : nullptr) {
        ShowInstance(entityId, logicType, entityAssetName, *group, userData, *instance);
        return;
    }
    const engine::ObjectTemplate* loaded = instances.FindLoadedTemplate(entityAssetName);
    if (loaded && parent) {
        ShowInstance(entityId, logicType, entityAssetName, *group, userData,
                     instances.Instantiate(entityAssetName, *loaded, *parent));
        return;
    }
    // The entry is stored before the load starts, so a callback that came at once would still find
    // it. The callbacks capture id and serial: if entity 7 waits with serial 4, is hidden and is
    // then shown again with serial 5, the callback for 4 finds 5 and does nothing.
    const std::uint64_t serial = ++m_LastSerial;
    m_Loading.emplace(entityId, LoadingEntity{serial, logicType, entityAssetName, group, userData});
    instances.LoadTemplate(
        entityAssetName, priority,
        [this, entityId, serial](const engine::ObjectTemplate& t) { OnTemplateLoaded(entityId, serial, t); },
        [this, entityId, serial](const engine::AssetFailure& failure) { OnTemplateFailed(entityId, serial, failure); });
}

bool EntityComponent::ReserveEntities(const EntityLogicType& logicType, const std::string& entityAssetName,
                                      const std::string& entityGroupName, int count) {
    // True means that the reserve was filled or its load was started, not that the instances exist
    // already. The load gets no failure callback, so a failed one leaves the group without this
    // reserve.
    EntityGroup* group = GetEntityGroup(entityGroupName);
    if (!group || entityAssetName.empty()) {
        engine::Log::Error(Format("Can not reserve entities '{0}' in entity group '{1}'.", entityAssetName, entityGroupName));
        return false;
    }
    TemplateInstancePool& instances = *group->m_Instances;
    if (const engine::ObjectTemplate* loaded = instances.FindLoadedTemplate(entityAssetName)) {
        FillReserve(*group, logicType, entityAssetName, *loaded, count);
        return true;
    }
    // The group outlives the load's callback (the pool drops its callbacks with the group).
    instances.LoadTemplate(
        entityAssetName, 0,
        [this, group, logicType, entityAssetName, count](const engine::ObjectTemplate& loaded) {
            FillReserve(*group, logicType, entityAssetName, loaded, count);
        },
        nullptr);
    return true;
}

namespace {

// Room for a sprite's name in each renderer of a reserved instance: a show that names its sprite
// (a food's picture) then copies into storage already there.
constexpr std::size_t kSpriteNameRoom = 64;

// A name of up to 64 characters then fits without a new allocation; a longer one still works but
// allocates. The sprite here is a local copy, so the room counts only once it is set back on the
// renderer.
void MakeRoomForSpriteNames(engine::GameObject& instance) {
    std::vector<engine::SpriteRenderer*> renderers;
    instance.GetComponentsInChildren<engine::SpriteRenderer>(true, renderers);
    for (engine::SpriteRenderer* renderer : renderers) {
        engine::Sprite sprite = renderer->GetSprite();
        sprite.name.reserve(kSpriteNameRoom);
        renderer->SetSprite(std::move(sprite));  // moved in, so the room comes with it
    }
}

}  // namespace

void EntityComponent::FillReserve(EntityGroup& group, const EntityLogicType& logicType, const std::string& assetName,
                                  const engine::ObjectTemplate& objectTemplate, int count) {
    engine::Transform* parking = group.Helper();
    // This may run from a load callback, by which time the group object can be gone or the
    // component shut down.
    if (!parking || m_IsShutdown) return;
    // The logic and its names are set as a show would set them, so that the first show assigns into
    // storage already there.
    const int made =
        group.m_Instances->Reserve(assetName, objectTemplate, *parking, count, [&](engine::GameObject& instance) {
            // m_EntityId and m_Initialised are left alone: the instance belongs to no entity yet,
            // and its first show must still run OnInit. ShowInstance keeps this logic when its
            // type matches the one asked for and replaces it otherwise.
            auto& logic = static_cast<EntityLogic&>(instance.AddComponent(logicType.Create()));
            logic.m_EntityAssetName = assetName;
            logic.m_EntityGroupName = group.Name();
            logic.m_GroupTransform = group.Helper();
            MakeRoomForSpriteNames(instance);
            // Room for an attached child (a pickup's ring), as its record below has.
            instance.transform().ReserveChildren(instance.transform().ChildCount() + 1);
            logic.OnReserve();
        });
    if (made <= 0) return;
    // The records of the reserve shown all at once are made now too: the lookup's buckets, spare nodes
    // (with room for an attached child, as a pickup's ring is) and the group's member list.
    m_ReservedShows += made;
    // m_ReservedShows adds up over all groups and calls. After reserves of 20 and 10 it is 30;
    // with 5 entities shown and 12 spare nodes, the loop below makes 13 more.
    const auto shows = static_cast<std::size_t>(m_ReservedShows);
    m_Entities.reserve(shows);
    m_SpareNodes.reserve(shows);
    // A map node can not be made on its own, so a scratch map of the same type makes them: emplace
    // under key 0, then extract, which leaves the map empty and key 0 free for the next round.
    // AddEntityInfo writes the real key later.
    decltype(m_Entities) maker;
    while (m_Entities.size() + m_SpareNodes.size() < shows) {
        auto info = std::make_unique<EntityInfo>();
        info->ChildIds.reserve(1);
        m_SpareNodes.push_back(maker.extract(maker.emplace(0, std::move(info)).first));
    }
    // Counted from the capacity and not the size, so that reserves of several assets in one group
    // add up even while its list is empty.
    group.m_Entities.reserve(group.m_Entities.capacity() + static_cast<std::size_t>(made));
}

void EntityComponent::OnTemplateLoaded(int entityId, std::uint64_t serial,
                                       const engine::ObjectTemplate& objectTemplate) {
    const auto it = m_Loading.find(entityId);
    if (it == m_Loading.end() || it->second.Serial != serial) return;  // hidden while loading
    // Taken out and erased before anything else runs. The callbacks in ShowInstance may show or
    // hide entities, and FailShow asks IsPayloadInUse, which would otherwise find the payload in
    // this very entry.
    const LoadingEntity load = std::move(it->second);
    m_Loading.erase(it);
    engine::Transform* parent = load.Group->Helper();
    if (!parent) {
        FailShow(entityId, load.LogicType, load.AssetName, load.Group->Name(),
                 Format("Entity group '{0}' has lost its object.", load.Group->Name()), load.UserData);
        return;
    }
    ShowInstance(entityId, load.LogicType, load.AssetName, *load.Group, load.UserData,
                 load.Group->m_Instances->Instantiate(load.AssetName, objectTemplate, *parent));
}

void EntityComponent::OnTemplateFailed(int entityId, std::uint64_t serial, const engine::AssetFailure& failure) {
    const auto it = m_Loading.find(entityId);
    if (it == m_Loading.end() || it->second.Serial != serial) return;
    const LoadingEntity load = std::move(it->second);
    m_Loading.erase(it);
    FailShow(entityId, load.LogicType, load.AssetName, load.Group->Name(),
             Format("Load entity failure, asset name '{0}', error message '{1}'.", load.AssetName, failure.message),
             load.UserData);
}

void EntityComponent::ShowInstance(int entityId, const EntityLogicType& logicType, const std::string& assetName,
                                   EntityGroup& group, IReference* userData, engine::GameObject& instance) {
    // A pooled instance may still carry the logic of its last show. When the type matches, it is
    // kept together with its m_Initialised flag, so OnInit runs once for a logic object and OnShow
    // at each show.
    EntityLogic* logic = instance.GetComponent<EntityLogic>();
    if (logic && !logicType.IsTypeOf(*logic)) {
        engine::Destroy(*logic);  // an instance reused with another logic class gets a fresh logic
        logic = nullptr;
    }
    if (!logic) {
        std::unique_ptr<EntityLogic> created = logicType.Create();
        assert(created && "an entity logic factory made nothing");
        logic = static_cast<EntityLogic*>(&instance.AddComponent(std::move(created)));
    }
    logic->m_EntityId = entityId;
    logic->m_EntityAssetName = assetName;
    logic->m_EntityGroupName = group.Name();
    logic->m_GroupTransform = group.Helper();

    // The record and the group membership are in place before the first callback, so OnInit and
    // OnShow can already look up, attach or hide this entity.
    EntityInfo& info = AddEntityInfo(entityId);
    info.ShowSerial = ++m_LastSerial;
    info.Group = &group;
    info.Logic = logic;
    info.Instance = &instance;
    info.Payload = userData;
    group.Add(entityId, *logic);

    // OnInit or OnShow may hide the entity again, which frees `info`: look it up by its show serial.
    const std::uint64_t showSerial = info.ShowSerial;
    // The id alone is not enough: if OnShow hides entity 7 and shows it again, id 7 is found under
    // a newer serial, and this outer call must not change the state of that show.
    const auto stillShowing = [this, entityId, showSerial] {
        EntityInfo* current = Find(entityId);
        return current && current->ShowSerial == showSerial ? current : nullptr;
    };
    if (!logic->m_Initialised) {
        logic->m_Initialised = true;
        logic->OnInit(userData);
        if (!stillShowing()) return;
    }
    logic->OnShow(userData);
    if (EntityInfo* shown = stillShowing()) {
        shown->Status = EntityStatus::Shown;
        // Update reads this flag from the group's member, so entities that take no updates are
        // passed over without a record lookup.
        group.SetTakesUpdates(entityId, logicType.HasUpdate() && logic->TakesUpdates());
    }
    m_Events.Fire(this, ShowEntitySuccessEventArgs::Create(entityId, logicType.Type(), *logic, userData));
}

// The last argument tells the event whether the payload is free of other holders. If a second show
// of entity 7 with the same payload is refused as a repeat, the first still uses it and the event
// gets false. A null payload counts as not in use.
void EntityComponent::FailShow(int entityId, const EntityLogicType& logicType, const std::string& assetName,
                               const std::string& groupName, std::string errorMessage, IReference* userData) {
    engine::Log::Error(errorMessage);
    m_Events.Fire(this,
                  ShowEntityFailureEventArgs::Create(entityId, logicType.Type(), assetName, groupName,
                                                     std::move(errorMessage), userData, !IsPayloadInUse(userData)));
}

bool EntityComponent::IsPayloadInUse(const IReference* payload) const {
    if (!payload) return false;
    for (const auto& [id, info] : m_Entities)
        if (info->Payload == payload) return true;
    for (const auto& [id, load] : m_Loading)
        if (load.UserData == payload) return true;
    return false;
}

// ---- Hiding

bool EntityComponent::HideEntity(int entityId, IReference* userData) {
    // A loading entity has no instance and has had no logic callbacks, so releasing the payload
    // and dropping the entry is enough. The load is not cancelled; its callback will find no
    // matching entry.
    if (const auto loading = m_Loading.find(entityId); loading != m_Loading.end()) {
        ReleasePayload(loading->second.UserData);
        m_Loading.erase(loading);
        return true;
    }
    EntityInfo* info = Find(entityId);
    if (!info) {
        engine::Log::Error(Format("Can not find entity '{0}'.", entityId));
        return false;
    }
    InternalHideEntity(*info, userData);
    return true;
}

bool EntityComponent::HideEntity(const EntityLogic& entity, IReference* userData) {
    EntityInfo* info = Find(entity.m_EntityId);
    // A hide sets the logic's id back to 0, and a reserved logic has not been given one by a show,
    // so the id proves little. The record must point back at this same object.
    if (!info || info->Logic.Get() != &entity) {
        engine::Log::Error("Can not hide entity '" + entity.gameObject().Name() + "': it is not shown.");
        return false;
    }
    InternalHideEntity(*info, userData);
    return true;
}

void EntityComponent::InternalHideEntity(EntityInfo& info, IReference* userData) {
    // Children first; each child's hide detaches it, which takes it off this list.
    while (!info.ChildIds.empty()) {
        // A child that is gone or already hiding will not take itself off the list, so its id is
        // erased here; otherwise the loop would not end.
        EntityInfo* child = Find(info.ChildIds.front());
        if (child && child->Status != EntityStatus::Hiding)
            InternalHideEntity(*child, userData);
        else
            info.ChildIds.erase(info.ChildIds.begin());
    }
    // Tested after the children, as their callbacks may have hidden this entity too. A hidden
    // record keeps its Hiding status among the spares until AddEntityInfo resets it, so it can
    // still be read here.
    if (info.Status == EntityStatus::Hiding) return;
    DetachEntity(info.Id, userData);
    info.Status = EntityStatus::Hiding;
    EntityLogic* logic = info.Logic.Get();
    if (logic) logic->OnHide(m_IsShutdown, userData);

    const int entityId = info.Id;
    // The record leaves the map before OnRecycle, so a lookup of the id from there finds nothing.
    // The node handle keeps the EntityInfo alive for the steps below; `info` and `hidden` are the
    // same object.
    auto node = m_Entities.extract(entityId);
    EntityInfo& hidden = *node.mapped();
    hidden.Group->Remove(entityId);
    if (logic) {
        logic->OnRecycle();
        // Cleared only after OnRecycle, which can still read the id.
        logic->m_EntityId = 0;
    }
    if (engine::GameObject* instance = hidden.Instance.Get())
        hidden.Group->m_Instances->Unspawn(*instance, hidden.Group->Helper());
    // Released after OnHide and OnRecycle, which may still read the payload. The node joins the
    // spares last, so a show started from one of those callbacks can not take a record still in
    // use here.
    ReleasePayload(hidden.Payload);
    m_SpareNodes.push_back(std::move(node));
}

// Takes a spare node when there is one, which saves allocating the node, the record and its child
// list. The id must have no record yet: insert would refuse a repeated key, and the returned
// reference would point to a destroyed record.
EntityComponent::EntityInfo& EntityComponent::AddEntityInfo(int entityId) {
    if (m_SpareNodes.empty()) {
        auto owned = std::make_unique<EntityInfo>();
        owned->Id = entityId;
        return *m_Entities.emplace(entityId, std::move(owned)).first->second;
    }
    auto node = std::move(m_SpareNodes.back());
    m_SpareNodes.pop_back();
    EntityInfo& info = *node.mapped();
    std::vector<int> childIds = std::move(info.ChildIds);  // keeps its storage
    childIds.clear();
    info = EntityInfo{};
    info.Id = entityId;
    info.ChildIds = std::move(childIds);
    node.key() = entityId;
    m_Entities.insert(std::move(node));
    return info;
}

void EntityComponent::HideAllLoadedEntities(IReference* userData) {
    // The ids are copied first because hiding changes the groups' member lists. Each is looked up
    // again, since a parent takes its children along: if 8 is attached to 7, hiding 7 has already
    // removed 8 when its turn comes.
    std::vector<int> ids;
    CollectEntityIds(ids);
    for (int id : ids)
        if (EntityInfo* info = Find(id); info && info->Status != EntityStatus::Hiding)
            InternalHideEntity(*info, userData);
}

void EntityComponent::HideAllLoadingEntities() {
    for (const auto& [id, load] : m_Loading) ReleasePayload(load.UserData);
    m_Loading.clear();
}

void EntityComponent::ReleasePayload(IReference* payload) {
    // The pool is asked first, so a payload already given back elsewhere is not released a second
    // time.
    if (ReferencePool::IsInUse(payload)) ReferencePool::Release(payload);
}

// ---- Queries

EntityComponent::EntityInfo* EntityComponent::Find(int entityId) const {
    const auto it = m_Entities.find(entityId);
    return it == m_Entities.end() ? nullptr : it->second.get();
}

// Null both for an unknown id and for an entity whose logic object is gone.
EntityLogic* EntityComponent::GetEntity(int entityId) const {
    const EntityInfo* info = Find(entityId);
    return info ? info->Logic.Get() : nullptr;
}

EntityLogic* EntityComponent::GetEntity(std::string_view entityAssetName) const {
    for (const auto& group : m_Groups)
        if (EntityLogic* logic = group->GetEntity(entityAssetName)) return logic;
    return nullptr;
}

std::vector<EntityLogic*> EntityComponent::GetEntities(std::string_view entityAssetName) const {
    std::vector<EntityLogic*> found;
    for (const auto& group : m_Groups) group->CollectEntities(&entityAssetName, found);
    return found;
}

std::vector<EntityLogic*> EntityComponent::GetAllLoadedEntities() const {
    std::vector<EntityLogic*> found;
    for (const auto& group : m_Groups) group->CollectEntities(nullptr, found);
    return found;
}

std::vector<int> EntityComponent::GetAllLoadingEntityIds() const {
    std::vector<int> ids;
    for (const auto& [id, load] : m_Loading) ids.push_back(id);
    return ids;
}

engine::Transform* EntityComponent::GetEntityTransform(int entityId) const {
    const EntityInfo* info = Find(entityId);
    engine::GameObject* instance = info ? info->Instance.Get() : nullptr;
    return instance ? &instance->transform() : nullptr;
}

// Answers for loading entities too, as their group is known from the request on.
engine::Transform* EntityComponent::GetEntityGroupTransform(int entityId) const {
    if (const EntityInfo* info = Find(entityId)) return info->Group->Helper();
    if (const auto loading = m_Loading.find(entityId); loading != m_Loading.end())
        return loading->second.Group->Helper();
    return nullptr;
}

// An entity in the middle of its OnHide is still listed, because it leaves the group only
// afterwards; HideAllLoadedEntities therefore checks the status.
void EntityComponent::CollectEntityIds(std::vector<int>& out) const {
    out.clear();
    for (const auto& group : m_Groups)
        for (const EntityGroup::Member& member : group->m_Entities) out.push_back(member.EntityId);
}

// ---- Attaching

bool EntityComponent::AttachEntity(int childEntityId, int parentEntityId, IReference* userData) {
    return InternalAttachEntity(childEntityId, parentEntityId, nullptr, {}, userData);
}

bool EntityComponent::AttachEntity(int childEntityId, int parentEntityId, std::string_view parentTransformPath,
                                   IReference* userData) {
    return InternalAttachEntity(childEntityId, parentEntityId, nullptr, parentTransformPath, userData);
}

bool EntityComponent::AttachEntity(int childEntityId, int parentEntityId, engine::Transform& parentTransform,
                                   IReference* userData) {
    return InternalAttachEntity(childEntityId, parentEntityId, &parentTransform, {}, userData);
}

bool EntityComponent::InternalAttachEntity(int childEntityId, int parentEntityId, engine::Transform* parentTransform,
                                           std::string_view parentTransformPath, IReference* userData) {
    if (childEntityId == parentEntityId) {
        engine::Log::Error(Format("Can not attach entity '{0}' to itself.", childEntityId));
        return false;
    }
    EntityInfo* child = Find(childEntityId);
    EntityInfo* parent = Find(parentEntityId);
    EntityLogic* childLogic = child ? child->Logic.Get() : nullptr;
    EntityLogic* parentLogic = parent ? parent->Logic.Get() : nullptr;
    // Only Hiding is refused, so an entity may be attached from its own OnInit or OnShow, before
    // it is marked Shown.
    if (!childLogic || !parentLogic || child->Status == EntityStatus::Hiding ||
        parent->Status == EntityStatus::Hiding) {
        engine::Log::Error(
            Format("Can not attach entity '{0}' to entity '{1}': both must be shown.", childEntityId, parentEntityId));
        return false;
    }
    // A given transform wins over the path. An unknown path is only warned about: the attachment
    // goes on with the parent's own transform and still gives true.
    if (!parentTransform) {
        parentTransform = &parentLogic->transform();
        if (!parentTransformPath.empty()) {
            if (engine::Transform* found = parentTransform->Find(parentTransformPath))
                parentTransform = found;
            else
                engine::Log::Warning(Format("Can not find transform path '{0}' from parent entity '{1}'.",
                                            parentTransformPath, parentEntityId));
        }
    }
    // Done only after the checks, so a refused attachment leaves the old parent in place. Both
    // links are then set before the callbacks, which already see the new relation.
    DetachEntity(childEntityId, userData);
    child->ParentId = parentEntityId;
    parent->ChildIds.push_back(childEntityId);
    parentLogic->OnAttached(*childLogic, *parentTransform, userData);
    childLogic->OnAttachTo(*parentLogic, *parentTransform, userData);
    return true;
}

bool EntityComponent::DetachEntity(int childEntityId, IReference* userData) {
    EntityInfo* child = Find(childEntityId);
    if (!child) {
        engine::Log::Error(Format("Can not find child entity '{0}'.", childEntityId));
        return false;
    }
    // 0 stands for no parent. This case gives false without a log, because hiding and attaching
    // call this for entities that may well be unattached.
    if (child->ParentId == 0) return false;
    EntityInfo* parent = Find(child->ParentId);
    // Cleared before the callbacks, so detaching the same child again from OnDetached or
    // OnDetachFrom stops at the check above.
    child->ParentId = 0;
    if (!parent) return true;
    std::erase(parent->ChildIds, childEntityId);
    EntityLogic* childLogic = child->Logic.Get();
    EntityLogic* parentLogic = parent->Logic.Get();
    if (childLogic && parentLogic) {
        parentLogic->OnDetached(*childLogic, userData);
        childLogic->OnDetachFrom(*parentLogic, userData);
    }
    return true;
}

void EntityComponent::DetachChildEntities(int parentEntityId, IReference* userData) {
    EntityInfo* parent = Find(parentEntityId);
    if (!parent) {
        engine::Log::Error(Format("Can not find parent entity '{0}'.", parentEntityId));
        return;
    }
    // A copy, because DetachEntity erases from the parent's own list during the loop.
    const std::vector<int> children = parent->ChildIds;
    for (int child : children) DetachEntity(child, userData);
}

EntityLogic* EntityComponent::GetParentEntity(int childEntityId) const {
    const EntityInfo* child = Find(childEntityId);
    return child && child->ParentId != 0 ? GetEntity(child->ParentId) : nullptr;
}

// Children come in the order they were attached. One whose logic is gone is left out, so the
// result can be shorter than ChildIds.
std::vector<EntityLogic*> EntityComponent::GetChildEntities(int parentEntityId) const {
    std::vector<EntityLogic*> children;
    if (const EntityInfo* parent = Find(parentEntityId))
        for (int id : parent->ChildIds)
            if (EntityLogic* logic = GetEntity(id)) children.push_back(logic);
    return children;
}

// ---- Frame and shutdown

void EntityComponent::Update(float elapseSeconds, float realElapseSeconds) {
    // By index: an update may add groups (or shut the component down). The pass lists entries, not ids, so
    // that each entity is looked up once: an entry is never freed while the component lives (a hidden
    // entity's waits among the spares), and one hidden during the pass, or taken again by a show, has
    // left the shown status or has another show serial.
    for (std::size_t g = 0; g < m_Groups.size(); ++g) {
        // The list is built afresh as each group's turn comes. An entity that joins the current
        // group during its updates waits for the next frame, while one shown in a later group can
        // still be updated in this one.
        m_UpdateScratch.clear();
        for (const EntityGroup::Member& member : m_Groups[g]->m_Entities)
            if (member.TakesUpdates)
                if (EntityInfo* info = Find(member.EntityId)) m_UpdateScratch.emplace_back(info, info->ShowSerial);
        for (const auto& [info, serial] : m_UpdateScratch) {
            // Suppose a record was listed with serial 12, and an earlier OnUpdate hid its entity
            // and started a show that reused the record with serial 15: the serials differ, so the
            // new show is not updated from the old listing.
            if (info->ShowSerial != serial || info->Status != EntityStatus::Shown) continue;
            if (EntityLogic* logic = info->Logic.Get()) logic->OnUpdate(elapseSeconds, realElapseSeconds);
        }
    }
}

void EntityComponent::Shutdown() {
    // Set first, so that OnHide is told of the shutdown and a reserve whose template arrives later
    // is ignored. Loading entities go last, which also drops a load begun by a hide callback.
    m_IsShutdown = true;
    HideAllLoadedEntities();
    HideAllLoadingEntities();
}

}  // namespace appfw
