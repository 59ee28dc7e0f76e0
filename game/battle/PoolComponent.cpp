// The segment pool: lending, giving back and releasing body segments.
#include "game/battle/PoolComponent.h"

#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKDebug.h"
#include "game/battle/SnakeBodyEntity.h"
#include "game/battle/SnakeRules.h"
#include "runtime/appfw/objectpool/ObjectPoolComponent.h"
#include "runtime/appfw/reference/ReferencePool.h"

namespace qk::main {

// Wraps a segment for the pool under the segment's own id. LendReserved and HideSnakeBody build
// the same key to find this entry again, so the three must change together.
SnakeBodyEntityObject* SnakeBodyEntityObject::Create(SnakeBodyEntity& segment) {
    auto* entry = appfw::ReferencePool::Acquire<SnakeBodyEntityObject>();
    entry->Initialize(PoolComponent::SnakeBodyPoolName, static_cast<std::uintptr_t>(segment.Id()));
    entry->m_Segment = segment;
    return entry;
}

SnakeBodyEntity* SnakeBodyEntityObject::Segment() const { return m_Segment.Get(); }

void SnakeBodyEntityObject::Clear() {
    m_Segment.Reset();
    ObjectBase::Clear();
}

void SnakeBodyEntityObject::Release(bool isShutdown) {
    // The entry holds a reference that may have gone empty, so a segment that was destroyed
    // elsewhere is not destroyed twice.
    if (SnakeBodyEntity* segment = m_Segment.Get()) engine::Destroy(segment->gameObject());
}

void PoolComponent::ReadFields(engine::TemplateFields& fields) {
    ReferenceFields.Read(*this, fields);
    fields.Read("m_SnakeInstancePoolCapacity", m_SnakeInstancePoolCapacity);
}

void PoolComponent::Start() {
    appfw::ObjectPoolComponent* pools = GameEntryBase::ObjectPool;
    if (!pools) {
        QKDebug::Error("PoolComponent: no object-pool component; body segments are made and destroyed unpooled.");
        return;
    }
    // A pool that already exists is kept with its settings; the fields of this component are not
    // applied to it again.
    if (pools->HasObjectPool<SnakeBodyEntityObject>(SnakeBodyPoolName)) return;
    appfw::ObjectPoolSettings settings;
    // Each segment can belong to just one borrower at a time.
    settings.AllowMultiSpawn = false;
    settings.Capacity = m_SnakeInstancePoolCapacity;
    settings.AutoReleaseInterval = m_SnakeBodyReleaseInterval;
    pools->CreateObjectPool<SnakeBodyEntityObject>(SnakeBodyPoolName, settings);
}

appfw::ObjectPool<SnakeBodyEntityObject>* PoolComponent::SnakeBodyPool() const {
    appfw::ObjectPoolComponent* pools = GameEntryBase::ObjectPool;
    return pools ? pools->GetObjectPool<SnakeBodyEntityObject>(SnakeBodyPoolName) : nullptr;
}

// Tops the pool up to the given number of segments, so a repeated call with the same or a smaller
// number makes none. It ends early if no segment can be made.
void PoolComponent::Reserve(int segments) {
    appfw::ObjectPool<SnakeBodyEntityObject>* pool = SnakeBodyPool();
    if (!pool) return;
    if (pool->Capacity() < segments) pool->SetCapacity(segments);
    m_Reserved.reserve(static_cast<std::size_t>(segments));
    // Slots are grouped in blocks of MaxBodySegments, with one count of lent segments per block.
    // If a block held 100, then 250 segments would need 3 counts, the last for a part-filled
    // block.
    m_BlockLent.reserve(static_cast<std::size_t>(segments / SnakeRules::MaxBodySegments + 1));
    while (pool->Count() < segments) {
        SnakeBodyEntity* segment = NewSegment();
        if (!segment) return;
        segment->PrepareStorage();
        // Idle segments must be inactive, because HideAllLoadedObj takes every active one for
        // lent.
        segment->gameObject().SetActive(false);
        segment->poolSlot = static_cast<int>(m_Reserved.size());
        m_Reserved.emplace_back(*segment);
        if (m_BlockLent.size() * SnakeRules::MaxBodySegments < m_Reserved.size()) m_BlockLent.push_back(0);
        pool->Register(SnakeBodyEntityObject::Create(*segment), false);
    }
}

// Lends exactly the segment in that slot. A slot out of range, a destroyed segment or an entry the
// pool won't lend gives null, and the caller then looks elsewhere.
SnakeBodyEntity* PoolComponent::LendReserved(appfw::ObjectPool<SnakeBodyEntityObject>& pool, int slot) {
    if (slot < 0 || slot >= static_cast<int>(m_Reserved.size())) return nullptr;
    SnakeBodyEntity* segment = m_Reserved[static_cast<std::size_t>(slot)].Get();
    if (!segment || segment->poolSlot != slot) return nullptr;
    SnakeBodyEntityObject* entry = pool.SpawnTarget(static_cast<std::uintptr_t>(segment->Id()));
    return entry ? entry->Segment() : nullptr;
}

// Finds a block with nothing lent, so that a new snake can take its segments from neighbouring
// slots. With blocks of 100, a free block 2 gives slot 200; -1 means that each block is in use.
int PoolComponent::FreeBlockSlot() const {
    for (std::size_t block = 0; block < m_BlockLent.size(); ++block)
        if (m_BlockLent[block] == 0) return static_cast<int>(block) * SnakeRules::MaxBodySegments;
    return -1;
}

void PoolComponent::CountLent(const SnakeBodyEntity& segment, int change) {
    const auto block = static_cast<std::size_t>(segment.poolSlot / SnakeRules::MaxBodySegments);
    // The slot's sign has to be tested as well: -1 / 100 is 0 in integer division, so a segment
    // without a slot would otherwise be counted in block 0.
    if (segment.poolSlot >= 0 && block < m_BlockLent.size()) m_BlockLent[block] += change;
}

SnakeBodyEntity* PoolComponent::NewSegment() {
    const SnakeBodyEntity* original = m_SnakeBodyTemplate.Get();
    engine::Transform* root = m_SnakeBodyInstanceRoot.Get();
    if (!original || !root) {
        QKDebug::Error("PoolComponent.CreateSnakeBodyEntity: no segment template or instance root in the scene.");
        return nullptr;
    }
    // Segments are made under the instance root because HideAllLoadedObj searches only that root's
    // children.
    SnakeBodyEntity& segment = engine::Instantiate(*original, root);
    segment.transform().SetLocalScale(engine::Vector3::One());
    return &segment;
}

// Tries three sources in turn: the slot after the given segment, or the start of a free block for
// a first one; then any idle segment; then a new one. Null comes back only if a new one can't be
// made.
SnakeBodyEntity* PoolComponent::CreateSnakeBodyEntity(int, const SnakeBodyEntity* after) {
    ++m_SnakeBodyIndex;
    appfw::ObjectPool<SnakeBodyEntityObject>* pool = SnakeBodyPool();
    SnakeBodyEntity* segment = nullptr;
    if (pool) {
        segment = LendReserved(*pool, after ? (after->poolSlot >= 0 ? after->poolSlot + 1 : -1) : FreeBlockSlot());
        if (!segment)
            if (SnakeBodyEntityObject* idle = pool->Spawn(SnakeBodyPoolName)) segment = idle->Segment();
        if (segment) CountLent(*segment, 1);
    }
    if (!segment) {
        segment = NewSegment();
        if (!segment) return nullptr;
        // A segment made on demand is registered as already lent, unlike those from Reserve, so
        // the pool can't hand it out again while it is in use.
        if (pool) pool->Register(SnakeBodyEntityObject::Create(*segment), true);
    }
    segment->gameObject().SetActive(true);
    return segment;
}

void PoolComponent::HideSnakeBody(SnakeBodyEntity& bodyEntity) {
    // The id and poolSlot are read after this call, so Reset must leave both as they are.
    bodyEntity.Reset();
    appfw::ObjectPool<SnakeBodyEntityObject>* pool = SnakeBodyPool();
    // A segment the pool doesn't take back, or one made without a pool, is destroyed instead, and
    // no block count changes.
    if (pool && pool->UnspawnTarget(static_cast<std::uintptr_t>(bodyEntity.Id())))
        CountLent(bodyEntity, -1);
    else
        engine::Destroy(bodyEntity.gameObject());
}

void PoolComponent::HideAllLoadedObj() {
    engine::Transform* root = m_SnakeBodyInstanceRoot.Get();
    if (!root) return;
    // Gathered first: giving a segment back may move it among the root's children.
    std::vector<engine::Ref<SnakeBodyEntity>> lent;
    for (int i = 0; i < root->ChildCount(); ++i) {
        engine::GameObject& child = root->GetChild(i).gameObject();
        if (!child.ActiveSelf()) continue;
        if (SnakeBodyEntity* segment = child.GetComponent<SnakeBodyEntity>()) lent.emplace_back(*segment);
    }
    // References are used because giving back one segment may destroy objects; an entry that has
    // gone empty is passed over.
    for (const engine::Ref<SnakeBodyEntity>& segment : lent)
        if (SnakeBodyEntity* body = segment.Get()) HideSnakeBody(*body);
}

namespace {
// The constant exists to run the registration during static initialisation. The reset empties the
// shared Instance so that it doesn't outlast a reset of the game layer.
const bool kResetAdded =
    ProcessStateResets::Add(ResetLayer::Game, "PoolComponent", [] { PoolComponent::Instance.Reset(); });
}  // namespace

}  // namespace qk::main
