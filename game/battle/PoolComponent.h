// The game's pool component for the battle's body segments, on the start-up scene object
// "Customs/Pool" and reached as GameEntry::Pool: one object pool, "SnakeBodyPool", shared by every snake.
#pragma once

#include <vector>

#include "runtime/appfw/objectpool/ObjectBase.h"
#include "runtime/appfw/objectpool/ObjectPool.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class SnakeBodyEntity;

// An entry of the segment pool: one segment object. Releasing the entry (idle beyond the capacity at an
// automatic release, or everything at shutdown) destroys the object.
class SnakeBodyEntityObject final : public appfw::ObjectBase {
public:
    static SnakeBodyEntityObject* Create(SnakeBodyEntity& segment);
    SnakeBodyEntity* Segment() const;
    void Clear() override;

protected:
    void Release(bool isShutdown) override;

private:
    engine::Ref<SnakeBodyEntity> m_Segment;
};

// Main thread only. The pool is made when the component starts, in the framework's object-pool
// component (GameEntryBase::ObjectPool); segments are lent and given back, never destroyed during a
// battle. The template segment and the instance root are set in the scene.
class PoolComponent : public engine::Behaviour<PoolComponent> {
public:
    static constexpr const char* SnakeBodyPoolName = "SnakeBodyPool";
    // The scene's pool component while it is awake (the battle layer's view of GameEntry::Pool).
    static inline engine::Ref<PoolComponent> Instance;

    engine::Ref<SnakeBodyEntity> m_SnakeBodyTemplate;
    engine::Ref<engine::Transform> m_SnakeBodyInstanceRoot;
    int m_SnakeInstancePoolCapacity = 50;     // idle segments an automatic release keeps
    float m_SnakeBodyReleaseInterval = 60.0f;  // s (real time) between automatic releases
    int m_SnakeBodyIndex = 0;                 // segment requests so far

    // An active segment, idle from the pool or copied from the template; none (logged) without a
    // template, root or pool. The requesting snake's id is not used. `after` is the body's last segment
    // (null for a body's first): a body is lent a run of reserved neighbours (see Reserve).
    SnakeBodyEntity* CreateSnakeBodyEntity(int entityId, const SnakeBodyEntity* after = nullptr);
    // Makes idle segments until the pool holds `segments` (lent and idle), each with its storage
    // prepared, and keeps that many through automatic releases: a battle's bodies then grow from the
    // pool without allocating. Called on the loading screen.
    // Reserved segments lie in memory in the order they are made. A body's first segment opens a block
    // of SnakeRules::MaxBodySegments of them that no body holds, and each next one is the neighbour
    // after its last while that is idle; so the per-frame sweeps over a body (its follow, the cull, the
    // trigger pass) walk memory at a steady stride, not a cache miss and a page per segment.
    void Reserve(int segments);
    // Resets the segment and gives it back to the pool (destroyed when the pool does not know it).
    void HideSnakeBody(SnakeBodyEntity& bodyEntity);
    // Gives back every segment still lent out (active under the instance root): a battle's clean-up,
    // after its snakes are hidden.
    void HideAllLoadedObj();

    appfw::ObjectPool<SnakeBodyEntityObject>* SnakeBodyPool() const;

    // "m_SnakeBodyTemplate", "m_SnakeBodyInstanceRoot" (paths), "m_SnakeInstancePoolCapacity".
    void ReadFields(engine::TemplateFields& fields);

    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"m_SnakeBodyTemplate", &PoolComponent::m_SnakeBodyTemplate},
        engine::ReferenceField{"m_SnakeBodyInstanceRoot", &PoolComponent::m_SnakeBodyInstanceRoot}};

protected:
    void Awake() override { Instance = *this; }
    void Start() override;
    void OnDestroy() override {
        if (Instance.Get() == this) Instance.Reset();
    }

private:
    // A copy of the template under the instance root; none (logged) without them.
    SnakeBodyEntity* NewSegment();
    // The reserved segment at `slot` lent from the pool when it is idle, else null.
    SnakeBodyEntity* LendReserved(appfw::ObjectPool<SnakeBodyEntityObject>& pool, int slot);
    // The first slot of a block no body holds a segment of; -1 when every block is held.
    int FreeBlockSlot() const;
    void CountLent(const SnakeBodyEntity& segment, int change);

    std::vector<engine::Ref<SnakeBodyEntity>> m_Reserved;  // made by Reserve, in the order made
    std::vector<int> m_BlockLent;                           // reserved segments lent, by block
};

}  // namespace qk::main
