// Entity group bookkeeping: its members in show order and the release settings forwarded to the pool
// of its idle instances.
#include "runtime/appfw/entity/EntityGroup.h"

#include <algorithm>

namespace appfw {

// The group takes ownership of the instance pool but holds the helper object only through a
// checked reference, so each use has to allow for the helper being gone.
EntityGroup::EntityGroup(std::string name, const ObjectPoolSettings& instanceSettings, engine::GameObject& helper,
                         std::unique_ptr<TemplateInstancePool> instances)
    : m_Name(std::move(name)), m_Settings(instanceSettings), m_Helper(helper), m_Instances(std::move(instances)) {}

EntityGroup::~EntityGroup() {
    // Dropped by hand so that the pool goes while the helper still exists; left to member
    // destruction, it would go only after this body had destroyed the helper.
    m_Instances.reset();
    engine::Destroy(m_Helper.Get());
}

// Null once the helper object has been destroyed, even though the group itself lives on.
engine::Transform* EntityGroup::Helper() const {
    engine::GameObject* helper = m_Helper.Get();
    return helper ? &helper->transform() : nullptr;
}

void EntityGroup::SetInstanceAutoReleaseInterval(float seconds) {
    // Stored before the pool is asked for, so the setting is kept even when there is no pool to
    // forward it to.
    m_Settings.AutoReleaseInterval = seconds;
    if (auto* pool = m_Instances->Pool()) pool->SetAutoReleaseInterval(seconds);
}

void EntityGroup::SetInstanceCapacity(int capacity) {
    // The settings keep the bare capacity: with 10 asked for and 4 reserved, this holds 10 while
    // the pool gets 14.
    m_Settings.Capacity = capacity;
    // Reserved instances stay on top of the capacity (TemplateInstancePool::Reserve).
    if (auto* pool = m_Instances->Pool()) pool->SetCapacity(capacity + m_Instances->ReservedCount());
}

void EntityGroup::SetInstanceExpireTime(float seconds) {
    m_Settings.ExpireTime = seconds;
    if (auto* pool = m_Instances->Pool()) pool->SetExpireTime(seconds);
}

void EntityGroup::SetInstancePriority(int priority) {
    m_Settings.Priority = priority;
    if (auto* pool = m_Instances->Pool()) pool->SetPriority(priority);
}

// Goes by membership alone, so an entity whose logic object is already destroyed still counts
// here, while the lookups by asset name skip it.
bool EntityGroup::HasEntity(int entityId) const {
    return std::any_of(m_Entities.begin(), m_Entities.end(),
                       [entityId](const Member& m) { return m.EntityId == entityId; });
}

EntityLogic* EntityGroup::GetEntity(std::string_view entityAssetName) const {
    for (const Member& member : m_Entities)
        if (EntityLogic* logic = member.Logic.Get(); logic && logic->EntityAssetName() == entityAssetName) return logic;
    return nullptr;
}

std::vector<EntityLogic*> EntityGroup::GetEntities(std::string_view entityAssetName) const {
    std::vector<EntityLogic*> found;
    CollectEntities(&entityAssetName, found);
    return found;
}

std::vector<EntityLogic*> EntityGroup::GetAllEntities() const {
    std::vector<EntityLogic*> found;
    CollectEntities(nullptr, found);
    return found;
}

// A null name pointer means no filter, whereas an empty name is still compared. Matches are
// appended in member order and `out` is not cleared first.
void EntityGroup::CollectEntities(const std::string_view* entityAssetName, std::vector<EntityLogic*>& out) const {
    for (const Member& member : m_Entities) {
        EntityLogic* logic = member.Logic.Get();
        if (logic && (!entityAssetName || logic->EntityAssetName() == *entityAssetName)) out.push_back(logic);
    }
}

void EntityGroup::Remove(int entityId) {
    const auto it = std::find_if(m_Entities.begin(), m_Entities.end(),
                                 [entityId](const Member& m) { return m.EntityId == entityId; });
    // Erasing keeps the others in show order, which a swap with the last member would break. An
    // unknown id changes nothing.
    if (it != m_Entities.end()) m_Entities.erase(it);
}

// An id that is not a member is ignored.
void EntityGroup::SetTakesUpdates(int entityId, bool takesUpdates) {
    // From the back: the member was added by the show that asks, and others may have been shown since.
    for (auto it = m_Entities.rbegin(); it != m_Entities.rend(); ++it)
        if (it->EntityId == entityId) {
            it->TakesUpdates = takesUpdates;
            return;
        }
}

}  // namespace appfw
