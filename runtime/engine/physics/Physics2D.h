// Physics2D: the trigger physics of a frame loop's scene. It keeps the shapes of enabled colliders in
// a PhysicsWorld2D, and in the loop's physics stage syncs them from their scene objects, steps the world
// and tells both objects of each contact. The static calls reach the running instance, as game code expects.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/engine/core/Signal.h"
#include "runtime/engine/physics/ContactFilter2D.h"
#include "runtime/engine/physics/FoundCollider.h"
#include "runtime/engine/physics/PhysicsWorld2D.h"
#include "runtime/engine/scene/AffineMatrix.h"
#include "runtime/engine/scene/Object.h"
#include "runtime/engine/scene/TransformFollower.h"

namespace engine {

class Collider2D;
class FrameLoop;
class GameObject;
class Rigidbody2D;
class Transform;

// Main thread only. Created once per run by its owner (the engine), after the frame loop.
class Physics2D : private TransformFollower {
public:
    // Runs the trigger pass in `loop`'s physics stage until destroyed. The newest instance is the
    // running one; destroying it restores the one before. Colliders left behind take no further part.
    explicit Physics2D(FrameLoop& loop);
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    // The running instance; nullptr when none exists.
    static Physics2D* Current() { return s_Instances.empty() ? nullptr : s_Instances.back(); }

    // ---- The game's calls, on the running instance (an error is logged when there is none).
    // Colliders overlapping the circle as the last pass placed them, in the order they were first
    // enabled, into `results` (cleared first); returns the count. The pointers are good for this frame.
    // Colliders whose contact owner is `ignoredOwner` are left out (0: none is), before their outlines
    // are tested: the caller's own parts cost nothing.
    static int OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& results, ObjectId ignoredOwner = 0);
    // The same query handing back each found collider's record (FoundCollider) rather than the
    // collider: for a caller that reads only the owners and transforms of what it finds.
    static int OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                             std::vector<FoundCollider>& results, ObjectId ignoredOwner = 0);
    // The layer collision matrix (layers 0..31); a change shows at the next pass. Ignore the pairs that
    // never need contacts (food with food, segments with segments): the pass only searches from the
    // fewest shapes whose layers cover the pairs that still meet, so it stays cheap with many of them.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // One trigger pass: sync, step, and OnTriggerEnter2D / OnTriggerExit2D on both sides of each
    // event, exits first. The physics stage calls it; tests and benchmarks may call it directly.
    void Simulate();
    PhysicsWorld2D& World() { return m_World; }
    std::size_t LiveColliderCount() const { return m_Live.size(); }

private:
    friend class Collider2D;
    friend class Rigidbody2D;

    // A live collider in two dense arrays by the same place: what a pass reads of every moved one
    // (LiveSync, small, so that thousands of moves touch few lines) and the rest (LiveCollider). The
    // transform tells the first collider on it of its moves (Follows), keyed by the shape's slot in the
    // world, so that a logged move goes straight to the shape; a second collider on the same transform
    // checks its world change count at every pass instead. The shape's position is the world position
    // as last synced.
    struct LiveSync {
        engine::Transform* Transform = nullptr;
        TriggerShapeId Shape;
        std::uint32_t SeenLinearChanges = 0;  // the transform's linear change count as last synced
        // Round: the larger squared axis length as last synced (its root is the circle's scale), so
        // that a turn alone moves the shape rather than posing it afresh.
        float RoundSquaredScale = 0.0f;
        bool Follows = false;  // its transform tells it of moves
        bool Round = false;    // a circle centred on its transform: its rotation does not matter
    };
    struct LiveCollider {
        Collider2D* Collider = nullptr;
        GameObject* Object = nullptr;
        Rigidbody2D* Body = nullptr;
        float Axes[4] = {};  // the world matrix's x and y axes as last synced
        std::uint32_t SeenChanges = 0;  // the transform's world change count as last synced
        int Layer = -1;         // as last synced
        bool Simulated = true;  // as last synced
    };

    static Physics2D* Find(std::uint32_t serial);
    static Physics2D* Running(const char* call);
    // The overlap query of the running instance, with `of(physics, slot)` giving each found shape's
    // result; the slots of those some places ahead are handed to `ahead(physics, slot)` first.
    template <class Result, class Of, class Ahead>
    static int QueryCircle(Vector2 point, float radius, const ContactFilter2D& filter, ObjectId ignoredOwner,
                           std::vector<Result>& results, Of of, Ahead ahead);

    // Collider life: first enable makes the shape, enable/disable switch it, destroy ends its contacts
    // (telling both sides at once) and removes it.
    void Attach(Collider2D& collider);
    // The outline changed: the shape takes it and is posed again at the next pass.
    void Reshape(Collider2D& collider);
    void Detach(Collider2D& collider);
    void Remove(Collider2D& collider);
    // The collider's contact owner changed: its shape takes the new one.
    void OwnerChanged(const Collider2D& collider);
    // Colliders on `root` and below look up their attached body again.
    static void RefreshBodies(GameObject& root);
    Rigidbody2D* BodyOf(const Collider2D& collider) const;

    // A queued collider's sync: its transform's world matrix is read and the shape posed from it.
    void SyncMoved(std::uint32_t entry);
    // Poses a moved collider's shape from `world`, its transform's world matrix, and `linearChanges`,
    // its linear change count, both read by the caller: a circle whose scale stayed, or a shape whose
    // axes stayed, only moves; any other takes the whole pose. It reaches the world at the next step.
    // Out of line: the pass moves the common shape (followed, its axes or a circle's scale kept) itself.
    [[gnu::noinline]] void PoseShape(std::uint32_t entry, const AffineMatrix& world, std::uint32_t linearChanges);
    // A followed transform may have moved: its collider is posed again at the next pass.
    void FollowedMoved(std::uint32_t shapeSlot) override { QueueSlot(shapeSlot); }
    // A followed transform moved to a world position, its axes kept: the shape takes the position
    // (the world reads it only at its next step), so the pass has nothing to read or queue for it. A
    // queued read later still poses it from the matrix, which holds this move too. Such moves are
    // logged (see TransformFollower) and taken in one run at the next pass; this call comes only when
    // the log is full.
    void FollowedMovedTo(std::uint32_t shapeSlot, Vector3 worldPosition) override {
        TakeLoggedMoves();
        m_World.MoveShape(shapeSlot, {worldPosition.x, worldPosition.y}, false);
    }
    // The logged moves reach their shapes, oldest first: before a pass (`beforeStep`: the shapes are
    // placed at once, as the step would), and before a collider lets go of its transform.
    void TakeLoggedMoves(bool beforeStep = false);
    // The log has room for a move of every live collider.
    void GrowMoveLog();
    void Queue(std::uint32_t entry) { QueueSlot(m_Sync[entry].Shape.Index); }
    // A move notice touches only the small slot table, not the collider's records: those are read in
    // the pass's sweep, fetched ahead.
    void QueueSlot(std::uint32_t shapeSlot) {
        std::uint32_t& entry = m_EntryOfSlot[shapeSlot];
        if ((entry & QueuedSlot) == 0) {
            entry |= QueuedSlot;
            m_Moved.push_back(shapeSlot);
        }
    }
    // The colliders to pose in this pass, into m_Moved by their places in m_Sync: the queued ones
    // still live, and those whose transforms are not followed for them and whose change count moved.
    void CollectMoved();
    // A shape slot's entry in m_EntryOfSlot, keeping its queued mark.
    void SetEntryOfSlot(std::uint32_t shapeSlot, std::uint32_t entry) {
        m_EntryOfSlot[shapeSlot] = entry | (m_EntryOfSlot[shapeSlot] & QueuedSlot);
    }
    // What a pass takes from a live collider's scene object; each reaches the world at the next step.
    void SyncLayer(std::uint32_t entry);
    void SyncSimulated(std::uint32_t entry);
    // The next sync takes the whole pose; ForgetSync also queues the collider for it.
    void ForgetSync(std::uint32_t entry);
    void ForgetPose(std::uint32_t entry);
    void Dispatch(const TriggerEvent& event);
    void Tell(Collider2D& self, Collider2D& other, TriggerEventType type);
    static void TellObject(GameObject& object, Collider2D& other, TriggerEventType type);

    static inline std::vector<Physics2D*> s_Instances;
    static inline std::uint32_t s_LastSerial = 0;

    FrameLoop& m_Loop;
    SubscriptionToken m_PhysicsStage = 0;
    std::uint32_t m_Serial;
    PhysicsWorld2D m_World;
    std::vector<LiveSync> m_Sync;
    std::vector<LiveCollider> m_Live;    // by the same place as m_Sync
    // By the world's shape slot: its place in m_Sync, or NoEntry, with QueuedSlot set while the slot
    // is listed in m_Moved.
    std::vector<std::uint32_t> m_EntryOfSlot;
    static constexpr std::uint32_t QueuedSlot = 0x80000000u;
    static constexpr std::uint32_t NoEntry = 0x7FFFFFFFu;
    std::vector<LoggedMove> m_MoveLog;   // storage of the followers' move log
    // Shape slots to pose at the next pass, each once; in the pass, their places in m_Sync. A slot
    // whose collider let go since is left out then, so a removal needs no change here.
    std::vector<std::uint32_t> m_Moved;
    std::size_t m_UnfollowedCount = 0;   // live colliders that check their change count
    std::uint32_t m_SeenLayerChanges = 0;  // GameObject::LayerChangeCount as of the last pass
    std::uint32_t m_SeenSwitchChanges = 0;  // Rigidbody2D::SwitchChangeCount as of the last pass
    // By world slot: the collider of each shape made here, null once it is removed. A shape a query
    // finds is alive, so its collider is too (a collider's shape goes with it), and is read here
    // without a lookup.
    std::vector<Collider2D*> m_ColliderOfShape;
    // By world slot: the record a query hands back of each shape made here, kept with its collider's
    // owner (empty once the collider is removed).
    std::vector<FoundCollider> m_FoundOfShape;
    std::vector<std::uint32_t> m_QuerySlots;  // scratch of OverlapCircle
    std::vector<TriggerEvent> m_EndedContacts;  // scratch of Remove
    bool m_Simulating = false;
};

}  // namespace engine
