// The trigger pass over scene objects: live colliders sync from their transforms' world matrices (only
// changed ones reach the world), the world steps, and each event is told to both objects' components.
#include "runtime/engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>
#include <cassert>
#include <limits>
#include <string>

#include "runtime/engine/core/FrameLoop.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/physics/Collider2D.h"
#include "runtime/engine/physics/Rigidbody2D.h"
#include "runtime/engine/scene/GameObject.h"

namespace engine {

namespace {

// The world matrix's 2D part: x axis, y axis, translation.
using PlaneMatrix = float[6];

void ReadPlaneMatrix(const AffineMatrix& m, PlaneMatrix out) {
    out[0] = m.m[0][0];
    out[1] = m.m[1][0];
    out[2] = m.m[0][1];
    out[3] = m.m[1][1];
    out[4] = m.m[0][3];
    out[5] = m.m[1][3];
}

// Rotation and signed scale from the axes (no shear): the x axis gives the rotation and the x scale,
// the determinant the signed y scale, so a mirrored matrix keeps x and flips y.
TriggerPose PoseOf(const PlaneMatrix m) {
    const Vector2 position{m[4], m[5]};
    if (m[1] == 0.0f && m[2] == 0.0f) {
        return {position, Vector2::Right(), {m[0], m[3]}};
    }
    const float scaleX = std::sqrt(m[0] * m[0] + m[1] * m[1]);
    if (scaleX == 0.0f) {
        const float scaleY = std::sqrt(m[2] * m[2] + m[3] * m[3]);
        return {position, scaleY > 0.0f ? Vector2{m[3], -m[2]} / scaleY : Vector2::Right(), {0.0f, scaleY}};
    }
    const float inverse = 1.0f / scaleX;
    return {position, {m[0] * inverse, m[1] * inverse}, {scaleX, (m[0] * m[3] - m[1] * m[2]) * inverse}};
}

// A circle centred on its transform ignores rotation: only the larger axis length matters.
float RoundSquaredScaleOf(const AffineMatrix& m) {
    return std::max(m.m[0][0] * m.m[0][0] + m.m[1][0] * m.m[1][0], m.m[0][1] * m.m[0][1] + m.m[1][1] * m.m[1][1]);
}

TriggerPose RoundPoseOf(Vector2 position, float squaredScale) {
    const float scale = std::sqrt(squaredScale);
    return {position, Vector2::Right(), {scale, scale}};
}

bool IsRound(const TriggerOutline& outline) {
    return outline.Type == TriggerShapeType::Circle && outline.Offset == Vector2::Zero();
}


Collider2D* FindCollider(std::uint64_t id) { return static_cast<Collider2D*>(Object::Find(id)); }

// Only a live collider is read for it: a handler may have freed one since the step.
void PrefetchParty(std::uint64_t id) {
    if (const Collider2D* collider = FindCollider(id)) {
        __builtin_prefetch(&collider->gameObject());
    }
}

}  // namespace

Physics2D::Physics2D(FrameLoop& loop) : m_Loop(loop), m_Serial(++s_LastSerial) {
    s_Instances.push_back(this);
    m_PhysicsStage = m_Loop.Stage(FrameStage::Physics).Subscribe([this] { Simulate(); });
}

Physics2D::~Physics2D() {
    m_Loop.Stage(FrameStage::Physics).Unsubscribe(m_PhysicsStage);
    for (const LiveCollider& live : m_Live) {
        live.Collider->m_Entry = -1;
    }
    for (const LiveSync& sync : m_Sync) {
        if (sync.Follows) {
            sync.Transform->Unfollow();
        }
    }
    std::erase(s_Instances, this);
}

Physics2D* Physics2D::Find(std::uint32_t serial) {
    for (Physics2D* instance : s_Instances) {
        if (instance->m_Serial == serial) {
            return instance;
        }
    }
    return nullptr;
}

Physics2D* Physics2D::Running(const char* call) {
    Physics2D* physics = Current();
    if (!physics) {
        Log::Error(std::string("Physics2D::") + call + ": no trigger physics is running");
    }
    return physics;
}

template <class Result, class Of, class Ahead>
int Physics2D::QueryCircle(Vector2 point, float radius, const ContactFilter2D& filter, ObjectId ignoredOwner,
                           std::vector<Result>& results, Of of, Ahead ahead) {
    constexpr std::size_t SlotsAhead = 8;
    results.clear();
    Physics2D* physics = Running("OverlapCircle");
    if (!physics) {
        return 0;
    }
    std::vector<std::uint32_t>& slots = physics->m_QuerySlots;
    physics->m_World.OverlapCircleSlots(point, radius, filter, slots, ignoredOwner);
    // The found slots lie scattered: those some places ahead are asked for meanwhile.
    const std::size_t count = slots.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + SlotsAhead < count) {
            ahead(*physics, slots[i + SlotsAhead]);
        }
        results.push_back(of(*physics, slots[i]));
    }
    return int(results.size());
}

int Physics2D::OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& results, ObjectId ignoredOwner) {
    // A shape a query finds is alive, so its collider is too.
    const auto of = [](const Physics2D& physics, std::uint32_t slot) {
        Collider2D* collider = physics.m_ColliderOfShape[slot];
        assert(collider && collider->m_Shape.Index == slot);
        return collider;
    };
    const auto ahead = [](const Physics2D& physics, std::uint32_t slot) {
        __builtin_prefetch(&physics.m_ColliderOfShape[slot]);
    };
    return QueryCircle(point, radius, filter, ignoredOwner, results, of, ahead);
}

int Physics2D::OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                             std::vector<FoundCollider>& results, ObjectId ignoredOwner) {
    const auto of = [](const Physics2D& physics, std::uint32_t slot) { return physics.m_FoundOfShape[slot]; };
    const auto ahead = [](const Physics2D& physics, std::uint32_t slot) {
        __builtin_prefetch(&physics.m_FoundOfShape[slot]);
    };
    return QueryCircle(point, radius, filter, ignoredOwner, results, of, ahead);
}

void Physics2D::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (Physics2D* physics = Running("IgnoreLayerCollision")) {
        physics->m_World.LayerCollision().IgnoreLayerCollision(layerA, layerB, ignore);
    }
}

bool Physics2D::GetIgnoreLayerCollision(int layerA, int layerB) {
    Physics2D* physics = Running("GetIgnoreLayerCollision");
    return physics && physics->m_World.LayerCollision().GetIgnoreLayerCollision(layerA, layerB);
}

inline void Physics2D::SyncMoved(std::uint32_t entry) {
    LiveSync& sync = m_Sync[entry];
    std::uint32_t linearChanges = 0;
    const AffineMatrix& world = sync.Transform->LocalToWorldMatrix(linearChanges);
    // The common moves of a followed transform: its axes stayed (a segment gliding on), or a circle's
    // scale did (a segment turning along its snake).
    if (sync.Follows && (linearChanges == sync.SeenLinearChanges ||
                         (sync.Round && RoundSquaredScaleOf(world) == sync.RoundSquaredScale))) {
        sync.SeenLinearChanges = linearChanges;
        m_World.MoveShape(sync.Shape.Index, {world.m[0][3], world.m[1][3]}, true);
    } else {
        PoseShape(entry, world, linearChanges);
    }
}

void Physics2D::Simulate() {
    assert(!m_Simulating && "Physics2D::Simulate called from a trigger handler");
    m_Simulating = true;
    TakeLoggedMoves(true);
    CollectMoved();
    // The transforms lie scattered on the heap: those of the entries some places ahead are asked for
    // meanwhile, with their shapes' lines in the world, so that their loads overlap. The entries lie
    // scattered too, and name the transforms: theirs are asked for further ahead still, so that
    // naming one does not wait.
    constexpr std::size_t Ahead = 16;
    constexpr std::size_t EntriesAhead = 2 * Ahead;
    const std::size_t moved = m_Moved.size();
    std::size_t i = 0;
    for (; i + Ahead < moved; ++i) {
        if (i + EntriesAhead < moved) {
            __builtin_prefetch(&m_Sync[m_Moved[i + EntriesAhead]]);
        }
        const LiveSync& ahead = m_Sync[m_Moved[i + Ahead]];
        ahead.Transform->PrefetchWorld();
        m_World.PrefetchMove(ahead.Shape.Index);
        SyncMoved(m_Moved[i]);
    }
    for (; i < moved; ++i) {
        SyncMoved(m_Moved[i]);
    }
    m_Moved.clear();
    // Layers and body switches change rarely: they are read only when some changed since the last pass.
    if (const std::uint32_t changes = GameObject::LayerChangeCount(); changes != m_SeenLayerChanges) {
        m_SeenLayerChanges = changes;
        for (std::uint32_t entry = 0; entry < m_Live.size(); ++entry) {
            SyncLayer(entry);
        }
    }
    if (const std::uint32_t changes = Rigidbody2D::SwitchChangeCount(); changes != m_SeenSwitchChanges) {
        m_SeenSwitchChanges = changes;
        for (std::uint32_t entry = 0; entry < m_Live.size(); ++entry) {
            SyncSimulated(entry);
        }
    }
    m_World.Step();
    // Handlers may enable, disable or create colliders; none of that touches the events of this step.
    const std::span<const TriggerEvent> events = m_World.Events();
    // The colliders and objects an event reaches lie scattered on the heap: those of the event some
    // places ahead are asked for meanwhile.
    constexpr std::size_t EventsAhead = 4;
    for (std::size_t i = 0; i < events.size(); ++i) {
        if (i + EventsAhead < events.size()) {
            PrefetchParty(events[i + EventsAhead].UserIdA);
            PrefetchParty(events[i + EventsAhead].UserIdB);
        }
        Dispatch(events[i]);
    }
    m_Simulating = false;
}

void Physics2D::TakeLoggedMoves(bool beforeStep) {
    m_World.MoveShapes(MoveLog(), LoggedMoves(), beforeStep);
    EmptyMoveLog();
}

void Physics2D::GrowMoveLog() {
    if (m_MoveLog.size() >= m_Sync.size()) {
        return;
    }
    TakeLoggedMoves();
    // By the entries' capacity, which grows in steps: the log follows it only that often.
    m_MoveLog.resize(m_Sync.capacity());
    SetMoveLog(m_MoveLog.data(), std::uint32_t(m_MoveLog.size()));
}

void Physics2D::CollectMoved() {
    if (m_UnfollowedCount != 0) {
        for (std::uint32_t entry = 0; entry < m_Sync.size(); ++entry) {
            const LiveSync& sync = m_Sync[entry];
            if (!sync.Follows && sync.Transform->WorldChangeCount() != m_Live[entry].SeenChanges) {
                Queue(entry);
            }
        }
    }
    std::uint32_t* moved = m_Moved.data();
    std::uint32_t* entryOfSlot = m_EntryOfSlot.data();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_Moved.size(); ++i) {
        const std::uint32_t entry = entryOfSlot[moved[i]] & ~QueuedSlot;
        entryOfSlot[moved[i]] = entry;
        moved[kept] = entry;
        kept += entry != NoEntry ? 1 : 0;
    }
    m_Moved.resize(kept);
}

void Physics2D::ForgetSync(std::uint32_t entry) {
    ForgetPose(entry);
    Queue(entry);
}

void Physics2D::ForgetPose(std::uint32_t entry) {
    // Nothing compares equal to NaN, and a transform's linear change count only grows: the next sync
    // compares the axes and poses the shape.
    constexpr float Unknown = std::numeric_limits<float>::quiet_NaN();
    --m_Sync[entry].SeenLinearChanges;
    std::fill(std::begin(m_Live[entry].Axes), std::end(m_Live[entry].Axes), Unknown);
    m_Sync[entry].RoundSquaredScale = Unknown;
}

void Physics2D::PoseShape(std::uint32_t entry, const AffineMatrix& world, std::uint32_t linearChanges) {
    LiveSync& sync = m_Sync[entry];
    LiveCollider& live = m_Live[entry];
    if (!sync.Follows) {
        live.SeenChanges = sync.Transform->WorldChangeCount();
    }
    PlaneMatrix plane;
    ReadPlaneMatrix(world, plane);
    const std::uint32_t seenLinearChanges = sync.SeenLinearChanges;
    sync.SeenLinearChanges = linearChanges;
    // A turning circle keeps its pose while its scale stays: only its centre moves.
    if (sync.Round) {
        const float squaredScale = RoundSquaredScaleOf(world);
        if (squaredScale == sync.RoundSquaredScale) {
            m_World.MoveShape(sync.Shape.Index, {plane[4], plane[5]}, false);
        } else {
            sync.RoundSquaredScale = squaredScale;
            m_World.SetPose(sync.Shape, RoundPoseOf({plane[4], plane[5]}, squaredScale));
        }
        return;
    }
    // While the linear change count stays the axes are those last synced; rotation and scale set
    // again to the same values leave them as they were too.
    const bool axesKept = linearChanges == seenLinearChanges || std::equal(plane, plane + 4, live.Axes);
    if (axesKept) {
        m_World.MoveShape(sync.Shape.Index, {plane[4], plane[5]}, false);
        return;
    }
    std::copy(plane, plane + 4, live.Axes);
    m_World.SetPose(sync.Shape, PoseOf(plane));
}

void Physics2D::SyncLayer(std::uint32_t entry) {
    LiveCollider& live = m_Live[entry];
    const int layer = live.Object->Layer();
    if (layer != live.Layer) {
        live.Layer = layer;
        m_World.SetLayer(m_Sync[entry].Shape, layer);
    }
}

void Physics2D::SyncSimulated(std::uint32_t entry) {
    LiveCollider& live = m_Live[entry];
    const bool simulated = !live.Body || live.Body->Simulated();
    if (simulated != live.Simulated) {
        live.Simulated = simulated;
        m_World.SetEnabled(m_Sync[entry].Shape, simulated);
    }
}

void Physics2D::Attach(Collider2D& collider) {
    assert(collider.m_Entry < 0);
    if (collider.m_PhysicsSerial != m_Serial || !m_World.IsValid(collider.m_Shape)) {
        TriggerShapeDef def;
        def.Outline = collider.Outline();
        def.Enabled = false;  // the first sync switches it on
        def.UserId = collider.Id();
        def.Owner = collider.GetContactOwner().Owner.Id();
        collider.m_Shape = m_World.CreateShape(def);
        collider.m_PhysicsSerial = m_Serial;
        if (m_ColliderOfShape.size() <= collider.m_Shape.Index) {
            m_ColliderOfShape.resize(collider.m_Shape.Index + 1);
        }
        m_ColliderOfShape[collider.m_Shape.Index] = &collider;
        if (m_FoundOfShape.size() <= collider.m_Shape.Index) {
            m_FoundOfShape.resize(collider.m_Shape.Index + 1);
        }
        m_FoundOfShape[collider.m_Shape.Index] = {collider.GetContactOwner(), &collider.transform(),
                                                  collider.transform()};
    }
    LiveCollider live;
    live.Collider = &collider;
    live.Object = &collider.gameObject();
    live.Body = collider.GetComponentInParent<Rigidbody2D>();
    live.Simulated = false;
    LiveSync sync;
    sync.Transform = &collider.transform();
    sync.Shape = collider.m_Shape;
    sync.Round = IsRound(collider.Outline());
    const auto entry = std::uint32_t(m_Live.size());
    if (m_EntryOfSlot.size() <= sync.Shape.Index) {
        m_EntryOfSlot.resize(sync.Shape.Index + 1, NoEntry);
    }
    assert(entry < NoEntry);
    SetEntryOfSlot(sync.Shape.Index, entry);
    sync.Follows = sync.Transform->Follow(*this, sync.Shape.Index);
    m_UnfollowedCount += sync.Follows ? 0 : 1;
    collider.m_Entry = int(entry);
    std::uint32_t linearChanges = 0;
    const AffineMatrix& world = sync.Transform->LocalToWorldMatrix(linearChanges);
    sync.SeenLinearChanges = linearChanges;
    m_Live.push_back(live);
    m_Sync.push_back(sync);
    GrowMoveLog();
    ForgetPose(entry);
    PoseShape(entry, world, linearChanges);
    SyncLayer(entry);
    SyncSimulated(entry);
}

void Physics2D::Reshape(Collider2D& collider) {
    if (!m_World.IsValid(collider.m_Shape)) {
        return;
    }
    const TriggerOutline outline = collider.Outline();
    m_World.SetOutline(collider.m_Shape, outline);
    if (collider.m_Entry >= 0) {
        m_Sync[std::size_t(collider.m_Entry)].Round = IsRound(outline);
        ForgetSync(std::uint32_t(collider.m_Entry));
    }
}

void Physics2D::Detach(Collider2D& collider) {
    assert(collider.m_Entry >= 0 && std::size_t(collider.m_Entry) < m_Live.size());
    m_World.SetEnabled(collider.m_Shape, false);
    TakeLoggedMoves();
    const auto entry = std::size_t(collider.m_Entry);
    LiveSync& hole = m_Sync[entry];
    if (hole.Follows) {
        hole.Transform->Unfollow();
    } else {
        --m_UnfollowedCount;
    }
    const std::uint32_t goneSlot = hole.Shape.Index;
    hole = m_Sync.back();
    m_Live[entry] = m_Live.back();
    m_Live[entry].Collider->m_Entry = collider.m_Entry;
    // In this order, so that the gone slot ends without an entry when it was the last one.
    SetEntryOfSlot(hole.Shape.Index, std::uint32_t(entry));
    SetEntryOfSlot(goneSlot, NoEntry);
    m_Sync.pop_back();
    m_Live.pop_back();
    collider.m_Entry = -1;
}

void Physics2D::Remove(Collider2D& collider) {
    if (collider.m_Entry >= 0) {
        Detach(collider);
    }
    // Taken out of the member so that a handler removing another collider cannot clear it under us.
    std::vector<TriggerEvent> ended = std::move(m_EndedContacts);
    ended.clear();
    m_World.EndContacts(collider.m_Shape, ended);
    if (m_World.IsValid(collider.m_Shape)) {
        m_ColliderOfShape[collider.m_Shape.Index] = nullptr;
        m_FoundOfShape[collider.m_Shape.Index] = {};
    }
    m_World.DestroyShape(collider.m_Shape);
    collider.m_Shape = {};
    for (const TriggerEvent& event : ended) {
        Dispatch(event);
    }
    m_EndedContacts = std::move(ended);
}

void Physics2D::OwnerChanged(const Collider2D& collider) {
    if (m_World.IsValid(collider.m_Shape)) {
        m_World.SetOwner(collider.m_Shape, collider.GetContactOwner().Owner.Id());
        m_FoundOfShape[collider.m_Shape.Index].Owner = collider.GetContactOwner();
    }
}

void Physics2D::RefreshBodies(GameObject& root) {
    // Runs at every activation (a pooled pickup or segment lent again): the list's storage is kept
    // between calls, and a nested call just gets storage of its own.
    static std::vector<Collider2D*> s_Kept;
    std::vector<Collider2D*> colliders = std::move(s_Kept);
    root.GetComponentsInChildren(true, colliders);
    for (Collider2D* collider : colliders) {
        Physics2D* physics = collider->OwningPhysics();
        if (physics && collider->m_Entry >= 0) {
            const auto entry = std::uint32_t(collider->m_Entry);
            physics->m_Live[entry].Body = collider->GetComponentInParent<Rigidbody2D>();
            physics->SyncSimulated(entry);
        }
    }
    s_Kept = std::move(colliders);
}

Rigidbody2D* Physics2D::BodyOf(const Collider2D& collider) const {
    return collider.m_Entry >= 0 ? m_Live[std::size_t(collider.m_Entry)].Body
                                 : collider.GetComponentInParent<Rigidbody2D>();
}

void Physics2D::Dispatch(const TriggerEvent& event) {
    Collider2D* a = FindCollider(event.UserIdA);
    Collider2D* b = FindCollider(event.UserIdB);
    if (a && b) {
        Tell(*a, *b, event.Type);
        Tell(*b, *a, event.Type);
    }
}

void Physics2D::Tell(Collider2D& self, Collider2D& other, TriggerEventType type) {
    GameObject& object = self.gameObject();
    TellObject(object, other, type);
    if (Rigidbody2D* body = BodyOf(self); body && &body->gameObject() != &object) {
        TellObject(body->gameObject(), other, type);
    }
}

void Physics2D::TellObject(GameObject& object, Collider2D& other, TriggerEventType type) {
    // Components added by a handler wait for the next contact; destroyed ones hear nothing more.
    const int count = object.ComponentCount();
    for (int i = 0; i < count; ++i) {
        Component& component = object.GetComponentAt(i);
        if (component.IsDestroying()) {
            continue;
        }
        if (type == TriggerEventType::Enter) {
            component.OnTriggerEnter2D(other);
        } else {
            component.OnTriggerExit2D(other);
        }
    }
}

}  // namespace engine
