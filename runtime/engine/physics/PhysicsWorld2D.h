// The trigger world: shapes by checked handle, a Step that finds every overlapping pair and turns the
// change since the last step into enter and exit events, and overlap-circle queries. Main thread only.
#pragma once

#include <cassert>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/engine/physics/ContactFilter2D.h"
#include "runtime/engine/physics/LayerCollisionMatrix.h"
#include "runtime/engine/physics/LayerCover.h"
#include "runtime/engine/physics/TriggerEvent.h"
#include "runtime/engine/physics/TriggerGeometry.h"
#include "runtime/engine/physics/TriggerGrid.h"
#include "runtime/engine/physics/TriggerShapeDef.h"
#include "runtime/engine/physics/TriggerShapeId.h"

namespace engine {

// Event rules: a pair enters on the first step it overlaps and exits on the first step it no longer
// does, or when either shape was disabled, destroyed or moved to a layer that does not meet the other.
// A shape disabled and enabled again between two steps starts afresh: a pair it still overlaps exits
// and enters again in that step. Each step lists all exits, then all enters, each by pair in the
// order (first-created shape, second-created shape), whatever the order of unrelated shapes.
class PhysicsWorld2D {
public:
    TriggerShapeId CreateShape(const TriggerShapeDef& def);
    // Pairs of the shape exit at the next step. A stale or empty id is ignored.
    void DestroyShape(TriggerShapeId id);
    // Ends the shape's current overlaps at once: appends an exit for each, in pair order, to `exits`
    // and forgets them, so the next step does not report them again. For owners that go away before
    // the next step and must still tell the other side. Costs the shape's own overlaps (after one
    // linear indexing per step), so ending hundreds of shapes in a frame stays cheap.
    void EndContacts(TriggerShapeId id, std::vector<TriggerEvent>& exits);
    bool IsValid(TriggerShapeId id) const;

    // Setters take effect at the next step; a stale id is a programmer error (asserted).
    // Inline: the scene sync re-poses every moved collider at every pass.
    void SetPose(TriggerShapeId id, const TriggerPose& pose) {
        assert(IsSound(pose));
        Unplace(LiveSlot(id), id.Index);
        m_Poses[id.Index] = pose;
    }
    // The pose's position alone: the shape keeps its turn and scale.
    void SetPosition(TriggerShapeId id, Vector2 position) {
        LiveSlot(id);
        SetPositionAt(id.Index, position);
    }
    // SetPosition, with the shape placed at once rather than at the next step, which then need not walk
    // it again. A query (OverlapCircle) sees the new place: for callers about to step.
    void MoveAndPlace(TriggerShapeId id, Vector2 position) {
        LiveSlot(id);
        MoveAndPlaceAt(id.Index, position);
    }
    // The move of a followed shape: it keeps its turn and scale and goes to `position`, unless it is
    // there already (then nothing changes, not even its rest); `place` places it at once as MoveAndPlace
    // does, else it is placed at the next step as SetPosition does. By the slot of a live shape (its
    // id's Index), for a caller that keys thousands of moves a frame by it.
    void MoveShape(std::uint32_t index, Vector2 position, bool place) {
        MoveRun run = StartMoves();
        MoveInRun(run, index, position, place);
        EndMoves(run);
    }
    // MoveShape for each of a run of moves, oldest first: `moves[i].Key` is the slot and
    // `moves[i].WorldPosition` the position (its x and y). One call for a pass's thousands of logged
    // moves keeps the arrays and the reach in registers instead of reloading them at every move.
    // The moved slots lie scattered: those of the moves some places ahead are asked for meanwhile.
    template <class Move>
    void MoveShapes(const Move* moves, std::uint32_t count, bool place) {
        constexpr std::uint32_t Ahead = 8;
        MoveRun run = StartMoves();
        for (std::uint32_t i = 0; i < count; ++i) {
            if (i + Ahead < count) {
                PrefetchMove(moves[i + Ahead].Key);
            }
            MoveInRun(run, moves[i].Key, {moves[i].WorldPosition.x, moves[i].WorldPosition.y}, place);
        }
        EndMoves(run);
    }
    // Asks for the lines a move of the slot of a live shape reads and writes, for a caller about to
    // move many scattered shapes in turn.
    void PrefetchMove(std::uint32_t index) const {
        __builtin_prefetch(&m_Poses[index], 1);
        __builtin_prefetch(&m_Slots[index], 1);
        __builtin_prefetch(&m_Placed[index], 1);
    }
    void SetOutline(TriggerShapeId id, const TriggerOutline& outline);
    void SetLayer(TriggerShapeId id, int layer);
    void SetEnabled(TriggerShapeId id, bool enabled);
    void SetUserId(TriggerShapeId id, std::uint64_t userId);
    std::uint64_t UserId(TriggerShapeId id) const;
    // Takes effect at once, for queries too (see TriggerShapeDef::Owner).
    void SetOwner(TriggerShapeId id, std::uint64_t owner);

    LayerCollisionMatrix& LayerCollision() { return m_Layers; }
    const LayerCollisionMatrix& LayerCollision() const { return m_Layers; }
    // Broadphase cell edge in world units; 0 (the default) sizes cells from the shapes.
    void SetCellSize(float cellSize) {
        m_Grid.SetCellSize(cellSize);
        m_RestingGrid.SetCellSize(cellSize);
        m_MovingStale = true;
    }

    // Finds the overlaps of the enabled shapes and fills Events(). Destroyed shapes free their slots here.
    void Step();
    // The events of the last step, valid until the next one.
    std::span<const TriggerEvent> Events() const { return m_Events; }
    std::size_t OverlapCount() const { return m_Overlaps.size() - m_EndedOverlaps; }

    // Shapes overlapping the circle, as placed at the last step (those destroyed or disabled since are
    // left out), in creation order, into `results` (cleared first). Returns the count. Shapes whose
    // owner is `ignoredOwner` are left out before their outlines are tested (0: none is): a snake's
    // scan around its head would otherwise meet its own body first.
    int OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                      std::vector<TriggerShapeId>& results, std::uint64_t ignoredOwner = 0);
    // OverlapCircle by the shapes' slots (their ids' Index), for a caller keeping records of its own
    // by slot: no checked id is made, so the slots' own records are not read.
    int OverlapCircleSlots(Vector2 point, float radius, const ContactFilter2D& filter,
                           std::vector<std::uint32_t>& slots, std::uint64_t ignoredOwner = 0);

private:
    // What a step reads of every slot, 16 bytes to a slot in one dense array; the rest of a slot,
    // read only by handles and events, lives in m_Records.
    struct Slot {
        std::uint32_t Serial = 0;   // creation order, never reused: the sort key of pairs
        std::uint32_t Changed = 0;  // m_StepCount when pose, outline, layer or switch last changed
        std::uint8_t Layer = 0;
        bool Alive = false;
        bool Enabled = false;
        bool Renewed = false;  // enabled state changed since the last step
        bool Placed = false;   // m_Placed is current with pose and outline; if not
                               // (and alive), the slot is listed in m_ChangedSlots
        bool Resting = false;  // filed in m_RestingGrid
        bool Centred = false;  // the outline has no offset: the shape's centre is the pose's position
        bool Shifted = false;  // not Placed only because the position of a Centred shape changed
    };
    struct SlotRecord {
        std::uint32_t Generation = 0;
        std::uint64_t UserId = 0;
    };
    struct Overlap {
        std::uint64_t Key = 0;    // earlier serial in the high half
        std::uint32_t SlotA = 0;  // the earlier-created shape; Ended once EndContacts reported it
        std::uint32_t SlotB = 0;
    };
    static constexpr std::uint32_t Ended = 0xFFFFFFFFu;

    Slot& LiveSlot(TriggerShapeId id) {
        assert(IsValid(id) && "stale or empty trigger shape id");
        return m_Slots[id.Index];
    }
    // Finite position and scale, unit axis.
    static bool IsSound(const TriggerPose& pose) {
        return std::isfinite(pose.Position.x) && std::isfinite(pose.Position.y) &&
               std::isfinite(pose.Scale.x) && std::isfinite(pose.Scale.y) &&
               std::abs(pose.Right.SqrMagnitude() - 1.0f) < 1e-3f;
    }
    void SetPositionAt(std::uint32_t index, Vector2 position) {
        assert(std::isfinite(position.x) && std::isfinite(position.y));
        Slot& slot = m_Slots[index];
        // A placed shape centred on its pose only needs its centre and box moved at the next step.
        if (slot.Placed) {
            slot.Placed = false;
            slot.Shifted = slot.Centred;
            ListChanged(index);
        }
        slot.Changed = m_StepCount;
        m_Poses[index].Position = position;
    }
    // What a placed move writes, in locals: stores through the arrays cannot clobber them, so a run of
    // moves reads each only once. EndMoves hands the reach and the resting change to the next step.
    struct MoveRun {
        Slot* Slots;
        TriggerPose* Poses;
        PlacedShape* Placed;
        std::uint32_t Step;
        float Reach;  // as m_PlacedReach
        bool RestingChanged;
    };
    MoveRun StartMoves() {
        return {m_Slots.data(), m_Poses.data(), m_Placed.data(), m_StepCount, m_PlacedReach,
                m_PlacedRestingChanged};
    }
    void EndMoves(const MoveRun& run) {
        m_PlacedReach = run.Reach;
        m_PlacedRestingChanged = run.RestingChanged;
    }
    void MoveInRun(MoveRun& run, std::uint32_t index, Vector2 position, bool place) {
        assert(index < m_Slots.size() && m_Slots[index].Alive && "not the slot of a live trigger shape");
        const Vector2 at = run.Poses[index].Position;
        if (position.x == at.x && position.y == at.y) {
            return;
        }
        if (place) {
            PlaceInRun(run, index, position);
        } else {
            SetPositionAt(index, position);
        }
    }
    void MoveAndPlaceAt(std::uint32_t index, Vector2 position) {
        MoveRun run = StartMoves();
        PlaceInRun(run, index, position);
        EndMoves(run);
    }
    void PlaceInRun(MoveRun& run, std::uint32_t index, Vector2 position) {
        assert(std::isfinite(position.x) && std::isfinite(position.y));
        Slot& slot = run.Slots[index];
        if (!slot.Placed || !slot.Centred) {
            SetPositionAt(index, position);  // placed at the step: listed already, or not centred on its pose
            return;
        }
        slot.Changed = run.Step;
        run.Poses[index].Position = position;
        PlacedShape& placed = run.Placed[index];
        placed.Shape.Center = position;  // what PlaceShape gives without an offset
        const Aabb box = BoundsOf(placed.Shape);
        placed.Box = box;
        if (slot.Resting) {
            run.RestingChanged = true;
        } else if (slot.Enabled) {
            // Written so that a NaN (a shape kept out of the cells) leaves the reach as it is.
            const float from = TriggerGrid::ReachFrom(placed.FiledAt, box);
            run.Reach = from > run.Reach ? from : run.Reach;
        }
    }
    // A slot is listed at most once between steps, so the list never outgrows the slots: no check.
    void ListChanged(std::uint32_t index) {
        assert(m_ChangedCount < m_ChangedSlots.size());
        m_ChangedSlots[m_ChangedCount++] = index;
    }
    // The slot is placed again at the next step.
    void Unplace(Slot& slot, std::uint32_t index) {
        slot.Changed = m_StepCount;
        if (slot.Placed) {
            slot.Placed = false;
            ListChanged(index);
        }
        slot.Shifted = false;
    }
    // Places the changed shapes, and refiles the moving ones only when the moving set changed or
    // they drifted too far from where the grid filed them.
    void PlaceShapes();
    // The moving set stayed: places the listed shapes and widens `reach` (from how far the shapes
    // MoveAndPlace placed reach) to how far a moved box now reaches from the centre it was filed by.
    // Says whether a resting shape changed.
    bool PlaceChanged(float& reach);
    // The moving set changed: places the changed shapes, counts the shapes per layer and lists the
    // enabled shapes that are not resting, and those of them on seeking layers, in one walk over the
    // slots. Says whether a resting shape changed.
    bool PlaceAndListMoving();
    // Enough moving shapes are unchanged for RestSteps to be worth a resting-grid rebuild.
    bool ManyCameToRest() const;
    // Refiles every enabled shape: those unchanged for RestSteps into the resting grid, the rest into
    // the moving one.
    void SortOutResting();
    bool LayersChangedSinceResting() const;
    // The slots of `filed` whose layers are in `seekers`, into `seekerSlots`.
    void ListSeekers(const std::vector<std::uint32_t>& filed, std::uint32_t seekers,
                     std::vector<std::uint32_t>& seekerSlots) const;
    void FindPartners(std::uint32_t seeker, std::uint32_t seekers);
    void FindOverlaps();
    // Orders m_NewOverlaps by key.
    void SortNewOverlaps();
    void CompareOverlaps();
    TriggerEvent EventOf(TriggerEventType type, const Overlap& overlap) const;
    void AddEvent(TriggerEventType type, const Overlap& overlap);
    void FreeDestroyedSlots();
    // The step's scratch (grids, seeker lists) grows with the slots, ahead: a step never allocates.
    void ReserveScratch();
    // Files the last step's overlaps by their second shape's slot, once per step.
    void IndexOverlapsBySecond();
    void EndOverlap(Overlap& overlap, std::vector<TriggerEvent>& exits);
    // The query of OverlapCircle: its hits into m_QueryHits, in creation order.
    void QueryCircle(Vector2 point, float radius, const ContactFilter2D& filter, std::uint64_t ignoredOwner);
    TriggerShapeId IdOf(std::uint32_t slot) const { return {slot, m_Records[slot].Generation}; }
    static std::uint16_t OwnerTagOf(std::uint64_t owner) {
        return std::uint16_t(owner ^ owner >> 16 ^ owner >> 32 ^ owner >> 48);
    }

    LayerCollisionMatrix m_Layers;
    LayerCover m_Seekers;
    LayerCover::Counts m_ShapesPerLayer{};  // enabled shapes, counted at each step
    // The grids' shapes on seeking layers: those of the moving grid sorted out at every step, those of
    // the resting grid when it is built or the seeking layers change.
    std::vector<std::uint32_t> m_MovingSeekers;
    std::vector<std::uint32_t> m_RestingSeekers;
    std::uint32_t m_RestingSeekersOf = 0;  // the seeking layers m_RestingSeekers was sorted out for
    // Shapes are filed in two grids: those that changed lately in one rebuilt when that set changes or
    // they drift too far, those left unchanged for RestSteps steps (food lying still) in one rebuilt
    // only when that set changes.
    TriggerGrid m_Grid;
    TriggerGrid m_RestingGrid{true};  // its shapes stay put until it is built again: it keeps their boxes
    // What MoveAndPlace found since the last step, for the step's placing: how far the placed moving
    // boxes reach from where they were filed (which queries until then widen to), and whether a
    // resting one moved.
    float m_PlacedReach = 0.0f;
    bool m_PlacedRestingChanged = false;
    std::uint32_t m_StepCount = 0;
    std::uint32_t m_RestingBuilt = 0;      // m_StepCount when m_RestingGrid was built
    std::uint32_t m_NextRestCheck = 0;     // m_StepCount when moving shapes are next checked for rest
    // A shape was created, destroyed, switched or moved to another layer, or the cell size changed,
    // since the last step: the moving list, the layer counts and the moving grid are made again.
    bool m_MovingStale = false;
    LayerCover::Counts m_RestingRows{};  // the layer matrix then: its pairs were taken with it
    std::vector<Slot> m_Slots;
    std::vector<SlotRecord> m_Records;       // by slot
    std::vector<std::uint64_t> m_Owners;     // by slot: read by queries only, for shapes whose OwnerTag matches
    std::vector<TriggerOutline> m_Outlines;  // by slot
    std::vector<TriggerPose> m_Poses;        // by slot
    std::vector<PlacedShape> m_Placed;       // by slot, as of the last step
    std::vector<std::uint32_t> m_ChangedSlots;  // as long as m_Slots: the first m_ChangedCount are
    std::size_t m_ChangedCount = 0;             // the slots not Placed, each once
    std::vector<std::uint32_t> m_FreeSlots;
    std::vector<std::uint32_t> m_DestroyedSlots;  // freed after the next step has reported their exits
    std::vector<std::uint32_t> m_RenewedSlots;    // those with Renewed set
    std::uint32_t m_NextSerial = 1;

    std::vector<Overlap> m_Overlaps;     // sorted by Key: the overlaps of the last step
    std::size_t m_EndedOverlaps = 0;     // of m_Overlaps, those EndContacts reported
    // m_Overlaps by second slot: the indices of slot s's are m_BySecond[m_BySecondStart[s]..[s + 1]),
    // in key order. Built by the first EndContacts after a step.
    std::vector<std::uint32_t> m_BySecondStart;
    std::vector<std::uint32_t> m_BySecond;
    bool m_BySecondCurrent = false;
    std::vector<Overlap> m_NewOverlaps;  // scratch of the step
    std::vector<Overlap> m_SortScratch;  // scratch of SortNewOverlaps, at least as long as needed
    std::vector<TriggerEvent> m_Events;
    std::vector<TriggerEvent> m_Enters;  // scratch: enters wait until all exits are listed
    // Scratch of OverlapCircle: serial << 32 | slot, so that the plain order of the numbers is the
    // creation order.
    std::vector<std::uint64_t> m_QueryHits;
};

}  // namespace engine
