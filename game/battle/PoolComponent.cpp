// The segment pool: lending, giving back and releasing body segments.
#include "game/battle/PoolComponent.h"

#include <cstdint>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/ProcessStateResets.h"
#include "framework/core/QKDebug.h"
#include "game/battle/SnakeBodyEntity.h"
#include "runtime/appfw/objectpool/ObjectPoolComponent.h"
#include "runtime/appfw/reference/ReferencePool.h"

namespace qk::main {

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
    if (pools->HasObjectPool<SnakeBodyEntityObject>(SnakeBodyPoolName)) return;
    appfw::ObjectPoolSettings settings;
    settings.AllowMultiSpawn = false;
    settings.Capacity = m_SnakeInstancePoolCapacity;
    settings.AutoReleaseInterval = m_SnakeBodyReleaseInterval;
    pools->CreateObjectPool<SnakeBodyEntityObject>(SnakeBodyPoolName, settings);
}

appfw::ObjectPool<SnakeBodyEntityObject>* PoolComponent::SnakeBodyPool() const {
    appfw::ObjectPoolComponent* pools = GameEntryBase::ObjectPool;
    return pools ? pools->GetObjectPool<SnakeBodyEntityObject>(SnakeBodyPoolName) : nullptr;
}

void PoolComponent::Reserve(int segments) {
    appfw::ObjectPool<SnakeBodyEntityObject>* pool = SnakeBodyPool();
    if (!pool) return;
    if (pool->Capacity() < segments) pool->SetCapacity(segments);
    while (pool->Count() < segments) {
        SnakeBodyEntity* segment = NewSegment();
        if (!segment) return;
        segment->PrepareStorage();
        segment->gameObject().SetActive(false);
        pool->Register(SnakeBodyEntityObject::Create(*segment), false);
    }
}

SnakeBodyEntity* PoolComponent::NewSegment() {
    const SnakeBodyEntity* original = m_SnakeBodyTemplate.Get();
    engine::Transform* root = m_SnakeBodyInstanceRoot.Get();
    if (!original || !root) {
        QKDebug::Error("PoolComponent.CreateSnakeBodyEntity: no segment template or instance root in the scene.");
        return nullptr;
    }
    SnakeBodyEntity& segment = engine::Instantiate(*original, root);
    segment.transform().SetLocalScale(engine::Vector3::One());
    return &segment;
}

SnakeBodyEntity* PoolComponent::CreateSnakeBodyEntity(int) {
    ++m_SnakeBodyIndex;
    appfw::ObjectPool<SnakeBodyEntityObject>* pool = SnakeBodyPool();
    SnakeBodyEntity* segment = nullptr;
    if (pool) {
        if (SnakeBodyEntityObject* idle = pool->Spawn(SnakeBodyPoolName)) segment = idle->Segment();
    }
    if (!segment) {
        segment = NewSegment();
        if (!segment) return nullptr;
        if (pool) pool->Register(SnakeBodyEntityObject::Create(*segment), true);
    }
    segment->gameObject().SetActive(true);
    return segment;
}

void PoolComponent::HideSnakeBody(SnakeBodyEntity& bodyEntity) {
    bodyEntity.Reset();
    appfw::ObjectPool<SnakeBodyEntityObject>* pool = SnakeBodyPool();
    if (!pool || !pool->UnspawnTarget(static_cast<std::uintptr_t>(bodyEntity.Id())))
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
    for (const engine::Ref<SnakeBodyEntity>& segment : lent)
        if (SnakeBodyEntity* body = segment.Get()) HideSnakeBody(*body);
}

namespace {
const bool kResetAdded =
    ProcessStateResets::Add(ResetLayer::Game, "PoolComponent", [] { PoolComponent::Instance.Reset(); });
}  // namespace

}  // namespace qk::main
