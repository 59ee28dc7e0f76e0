// The trigger world's step: place moved shapes, grid them, test candidate pairs exactly, sort the pairs
// and walk them against the last step's pairs. Scratch vectors keep their capacity between steps.
#include "runtime/engine/physics/PhysicsWorld2D.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "runtime/engine/core/RadixSort.h"

namespace engine {

namespace {

constexpr std::uint32_t RestSteps = 30;  // steps unchanged before a shape counts as resting
constexpr std::size_t FewestToRest = 64;  // a smaller crowd come to rest is not worth a rebuild
constexpr std::uint32_t RestCheckSteps = 8;  // how often the moving shapes are checked for rest

// Counts shapes per layer in a walk over the slots. Neighbouring slots mostly share a layer, so a run
// is counted in a register and added when it ends, instead of a chain of increments through memory.
class LayerTally {
public:
    explicit LayerTally(LayerCover::Counts& counts) : m_Counts(counts) { counts.fill(0); }
    void Add(std::uint8_t layer) {
        if (layer != m_Layer) {
            m_Counts[m_Layer] += m_Run;
            m_Layer = layer;
            m_Run = 0;
        }
        ++m_Run;
    }
    // Adds the last run.
    void Finish() {
        m_Counts[m_Layer] += m_Run;
        m_Run = 0;
    }

private:
    LayerCover::Counts& m_Counts;
    std::uint8_t m_Layer = 0;
    std::uint32_t m_Run = 0;
};

// Places a changed shape and its box: only the centre moves for a shape `shifted` (see Slot).
Aabb PlaceOne(const TriggerOutline& outline, const TriggerPose& pose, bool shifted, PlacedShape& placed) {
    if (shifted) {
        placed.Shape.Center = pose.Position;  // what PlaceShape gives without an offset
    } else {
        PlaceShape(outline, pose, placed.Shape);
    }
    placed.Box = BoundsOf(placed.Shape);
    return placed.Box;
}

constexpr std::size_t FewKeys = 64;  // fewer are sorted by comparisons

// Sorts keys of serial << 32 | slot by serial. Serials are never reused and a shape is filed in one
// grid only, so no two keys tie and any sort gives the same order. A crowded query finds hundreds:
// those go by the serial's bytes. The vector doubles as the passes' scratch, so it keeps its capacity
// like the rest of the query's.
void SortBySerial(std::vector<std::uint64_t>& keys) {
    const std::size_t count = keys.size();
    if (count < FewKeys) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    // Room for the scratch half grows by doubling: a crowd's hits creep up frame by frame, and growing
    // to just the size asked would allocate at each new peak.
    if (keys.capacity() < 2 * count) keys.reserve(4 * count);
    keys.resize(2 * count);
    const std::uint64_t* sorted =
        RadixSortByKey(keys.data(), keys.data() + count, count, [](std::uint64_t key) { return key; }, 4);
    if (sorted != keys.data()) {
        std::copy(sorted, sorted + count, keys.data());
    }
    keys.resize(count);
}

}  // namespace

TriggerShapeId PhysicsWorld2D::CreateShape(const TriggerShapeDef& def) {
    assert(LayerCollisionMatrix::IsLayer(def.Layer) && IsSound(def.Pose));
    std::uint32_t index;
    if (!m_FreeSlots.empty()) {
        index = m_FreeSlots.back();
        m_FreeSlots.pop_back();
    } else {
        index = std::uint32_t(m_Slots.size());
        m_Slots.emplace_back();
        m_Records.push_back({.Generation = 1});
        m_Owners.emplace_back();
        m_Outlines.emplace_back();
        m_Poses.emplace_back();
        m_Placed.emplace_back();
        m_ChangedSlots.emplace_back();
        ReserveScratch();
    }
    assert(m_NextSerial != 0 && "trigger shape serials ran out");
    Slot& slot = m_Slots[index];
    slot.Serial = m_NextSerial++;
    m_Records[index].UserId = def.UserId;
    m_Owners[index] = def.Owner;
    slot.Layer = std::uint8_t(def.Layer);
    m_Placed[index].Serial = slot.Serial;
    m_Placed[index].Layer = slot.Layer;
    m_Placed[index].Findable = def.Enabled;
    m_Placed[index].OwnerTag = OwnerTagOf(def.Owner);
    slot.Alive = true;
    slot.Enabled = def.Enabled;
    slot.Renewed = false;
    slot.Centred = def.Outline.Offset == Vector2::Zero();
    assert(!slot.Resting);
    // A free slot is never listed: the step that freed it had walked the list already.
    slot.Placed = true;
    Unplace(slot, index);
    m_MovingStale = true;
    m_Outlines[index] = def.Outline;
    m_Poses[index] = def.Pose;
    return IdOf(index);
}

void PhysicsWorld2D::ReserveScratch() {
    // By the slots' capacity, which grows in steps: the scratch follows it only that often.
    const std::size_t shapes = m_Slots.capacity();
    if (m_MovingSeekers.capacity() >= shapes) {
        return;
    }
    m_Grid.Reserve(shapes);
    m_RestingGrid.Reserve(shapes);
    m_MovingSeekers.reserve(shapes);
    m_RestingSeekers.reserve(shapes);
}

void PhysicsWorld2D::DestroyShape(TriggerShapeId id) {
    if (!IsValid(id)) {
        return;
    }
    m_Slots[id.Index].Alive = false;
    m_Placed[id.Index].Findable = false;
    m_DestroyedSlots.push_back(id.Index);
    m_MovingStale = true;
}

void PhysicsWorld2D::EndContacts(TriggerShapeId id, std::vector<TriggerEvent>& exits) {
    if (!IsValid(id) || m_Overlaps.empty()) {
        return;
    }
    // Pairs where the shape is second have smaller keys than those where it is first.
    IndexOverlapsBySecond();
    if (id.Index + 1 < m_BySecondStart.size()) {
        for (std::uint32_t i = m_BySecondStart[id.Index]; i < m_BySecondStart[id.Index + 1]; ++i) {
            EndOverlap(m_Overlaps[m_BySecond[i]], exits);
        }
    }
    const std::uint64_t serial = m_Slots[id.Index].Serial;
    const auto byKey = [](const Overlap& overlap, std::uint64_t key) { return overlap.Key < key; };
    auto first = std::lower_bound(m_Overlaps.begin(), m_Overlaps.end(), serial << 32, byKey);
    for (; first != m_Overlaps.end() && first->Key >> 32 == serial; ++first) {
        EndOverlap(*first, exits);
    }
}

void PhysicsWorld2D::IndexOverlapsBySecond() {
    if (m_BySecondCurrent) {
        return;
    }
    m_BySecondStart.assign(m_Slots.size() + 1, 0);
    for (const Overlap& overlap : m_Overlaps) {
        ++m_BySecondStart[overlap.SlotB];
    }
    // Running sums make each start the end of its bucket; filing backwards walks them back to the
    // start and keeps every bucket in key order.
    for (std::size_t slot = 1; slot < m_BySecondStart.size(); ++slot) {
        m_BySecondStart[slot] += m_BySecondStart[slot - 1];
    }
    m_BySecond.resize(m_Overlaps.size());
    for (std::size_t i = m_Overlaps.size(); i-- > 0;) {
        m_BySecond[--m_BySecondStart[m_Overlaps[i].SlotB]] = std::uint32_t(i);
    }
    m_BySecondCurrent = true;
}

void PhysicsWorld2D::EndOverlap(Overlap& overlap, std::vector<TriggerEvent>& exits) {
    if (overlap.SlotA == Ended) {
        return;
    }
    exits.push_back(EventOf(TriggerEventType::Exit, overlap));
    overlap.SlotA = Ended;
    ++m_EndedOverlaps;
}

bool PhysicsWorld2D::IsValid(TriggerShapeId id) const {
    return id.IsValid() && id.Index < m_Slots.size() && m_Records[id.Index].Generation == id.Generation &&
           m_Slots[id.Index].Alive;
}

void PhysicsWorld2D::SetOutline(TriggerShapeId id, const TriggerOutline& outline) {
    Slot& slot = LiveSlot(id);
    Unplace(slot, id.Index);
    slot.Centred = outline.Offset == Vector2::Zero();
    m_Outlines[id.Index] = outline;
}

void PhysicsWorld2D::SetLayer(TriggerShapeId id, int layer) {
    assert(LayerCollisionMatrix::IsLayer(layer));
    Slot& slot = LiveSlot(id);
    slot.Layer = std::uint8_t(layer);
    m_Placed[id.Index].Layer = slot.Layer;
    slot.Changed = m_StepCount;
    m_MovingStale = true;
}

void PhysicsWorld2D::SetEnabled(TriggerShapeId id, bool enabled) {
    Slot& slot = LiveSlot(id);
    if (slot.Enabled != enabled) {
        slot.Enabled = enabled;
        m_Placed[id.Index].Findable = enabled;
        if (enabled && !slot.Resting) {
            // Moved while disabled, its box went uncounted: queries until the step must reach it.
            const PlacedShape& placed = m_Placed[id.Index];
            const float from = TriggerGrid::ReachFrom(placed.FiledAt, placed.Box);
            m_PlacedReach = from > m_PlacedReach ? from : m_PlacedReach;
        }
        slot.Changed = m_StepCount;
        m_MovingStale = true;
        if (!slot.Renewed) {
            slot.Renewed = true;
            m_RenewedSlots.push_back(id.Index);
        }
    }
}

void PhysicsWorld2D::SetUserId(TriggerShapeId id, std::uint64_t userId) {
    assert(IsValid(id) && "stale or empty trigger shape id");
    m_Records[id.Index].UserId = userId;
}

std::uint64_t PhysicsWorld2D::UserId(TriggerShapeId id) const {
    assert(IsValid(id) && "stale or empty trigger shape id");
    return m_Records[id.Index].UserId;
}

void PhysicsWorld2D::SetOwner(TriggerShapeId id, std::uint64_t owner) {
    assert(IsValid(id) && "stale or empty trigger shape id");
    m_Owners[id.Index] = owner;
    m_Placed[id.Index].OwnerTag = OwnerTagOf(owner);
}

void PhysicsWorld2D::Step() {
    PlaceShapes();
    FindOverlaps();
    CompareOverlaps();
    FreeDestroyedSlots();
    ++m_StepCount;
}

void PhysicsWorld2D::PlaceShapes() {
    // Moving shapes stay filed where the grid was built while the moving set stays and they drift no
    // further than the grid allows; the resting grid stays while none of its shapes changed and the
    // layer matrix did not, and until enough moving shapes came to rest to be worth a rebuild.
    bool restingChanged = LayersChangedSinceResting() || m_PlacedRestingChanged;
    bool refile = m_MovingStale;
    float reach = m_PlacedReach;
    m_PlacedReach = 0.0f;
    m_PlacedRestingChanged = false;
    if (m_MovingStale) {
        m_MovingStale = false;
        restingChanged = PlaceAndListMoving() || restingChanged;
    } else {
        restingChanged = PlaceChanged(reach) || restingChanged;
    }
    m_ChangedCount = 0;
    if (restingChanged || m_StepCount >= m_NextRestCheck) {
        m_NextRestCheck = m_StepCount + RestCheckSteps;
        if (restingChanged || ManyCameToRest()) {
            SortOutResting();
            ListSeekers(m_Grid.Slots(), m_Seekers.Current(), m_MovingSeekers);
            refile = true;
        }
    }
    if (refile || !m_Grid.Widen(reach)) {
        m_Grid.Build(m_Placed);
    }
}

bool PhysicsWorld2D::PlaceChanged(float& reach) {
    bool restingChanged = false;
    float farthest = reach;  // a local: `reach` could alias the boxes stored below
    // Raw pointers: the stores below would otherwise reload every array's start at every slot.
    Slot* slots = m_Slots.data();
    const TriggerPose* poses = m_Poses.data();
    const TriggerOutline* outlines = m_Outlines.data();
    PlacedShape* placed = m_Placed.data();
    for (const std::uint32_t index : std::span(m_ChangedSlots.data(), m_ChangedCount)) {
        Slot& slot = slots[index];
        slot.Placed = true;  // ends the listing of a destroyed slot too: it is never read again
        if (!slot.Alive) {
            continue;
        }
        const Aabb box = PlaceOne(outlines[index], poses[index], slot.Shifted, placed[index]);
        slot.Shifted = false;
        if (slot.Resting) {
            restingChanged = true;
        } else if (slot.Enabled) {
            // Written so that a NaN (a shape kept out of the cells) leaves the reach as it is.
            const float from = TriggerGrid::ReachFrom(placed[index].FiledAt, box);
            farthest = from > farthest ? from : farthest;
        }
    }
    reach = farthest;
    return restingChanged;
}

bool PhysicsWorld2D::PlaceAndListMoving() {
    // Seekers are sorted out by the last choice of seeking layers, and again in FindOverlaps if it
    // changes.
    const std::uint32_t seekers = m_Seekers.Current();
    std::vector<std::uint32_t>& moving = m_Grid.Slots();
    moving.resize(m_Slots.size());
    std::uint32_t* movingEnd = moving.data();
    m_MovingSeekers.clear();
    LayerTally tally(m_ShapesPerLayer);
    bool restingChanged = false;
    Slot* slots = m_Slots.data();
    const std::uint32_t slotCount = std::uint32_t(m_Slots.size());
    const TriggerPose* poses = m_Poses.data();
    const TriggerOutline* outlines = m_Outlines.data();
    PlacedShape* placed = m_Placed.data();
    for (std::uint32_t index = 0; index < slotCount; ++index) {
        Slot& slot = slots[index];
        if (!slot.Placed && slot.Alive) {
            PlaceOne(outlines[index], poses[index], slot.Shifted, placed[index]);
            slot.Shifted = false;
        }
        slot.Placed = true;  // the listing ends with this walk
        const bool live = slot.Alive && slot.Enabled;
        if (!live) {
            restingChanged = restingChanged || slot.Resting;
            continue;
        }
        tally.Add(slot.Layer);
        if (slot.Resting) {
            restingChanged = restingChanged || slot.Changed >= m_RestingBuilt;
            continue;
        }
        *movingEnd++ = index;
        if ((seekers >> slot.Layer & 1u) != 0) {
            m_MovingSeekers.push_back(index);
        }
    }
    tally.Finish();
    moving.resize(std::size_t(movingEnd - moving.data()));
    return restingChanged;
}

bool PhysicsWorld2D::ManyCameToRest() const {
    const std::vector<std::uint32_t>& moving = m_Grid.Slots();
    std::size_t cameToRest = 0;
    for (const std::uint32_t index : moving) {
        cameToRest += m_StepCount - m_Slots[index].Changed >= RestSteps ? 1 : 0;
    }
    return cameToRest >= FewestToRest && 4 * cameToRest >= moving.size();
}

bool PhysicsWorld2D::LayersChangedSinceResting() const {
    for (int layer = 0; layer < LayerCollisionMatrix::LayerCount; ++layer) {
        if (m_Layers.CollisionMask(layer) != m_RestingRows[std::size_t(layer)]) {
            return true;
        }
    }
    return false;
}

void PhysicsWorld2D::SortOutResting() {
    std::vector<std::uint32_t>& moving = m_Grid.Slots();
    std::vector<std::uint32_t>& resting = m_RestingGrid.Slots();
    moving.clear();
    resting.clear();
    for (std::uint32_t index = 0; index < m_Slots.size(); ++index) {
        Slot& slot = m_Slots[index];
        slot.Resting = slot.Alive && slot.Enabled && m_StepCount - slot.Changed >= RestSteps;
        if (slot.Resting) {
            resting.push_back(index);
        } else if (slot.Alive && slot.Enabled) {
            moving.push_back(index);
        }
    }
    m_RestingGrid.Build(m_Placed);
    m_RestingBuilt = m_StepCount;
    for (int layer = 0; layer < LayerCollisionMatrix::LayerCount; ++layer) {
        m_RestingRows[std::size_t(layer)] = m_Layers.CollisionMask(layer);
    }
    m_RestingSeekersOf = m_Seekers.Current();
    ListSeekers(resting, m_RestingSeekersOf, m_RestingSeekers);
}

void PhysicsWorld2D::ListSeekers(const std::vector<std::uint32_t>& filed, std::uint32_t seekers,
                                 std::vector<std::uint32_t>& seekerSlots) const {
    seekerSlots.clear();
    for (const std::uint32_t index : filed) {
        if ((seekers >> m_Slots[index].Layer & 1u) != 0) {
            seekerSlots.push_back(index);
        }
    }
}

void PhysicsWorld2D::FindOverlaps() {
    m_NewOverlaps.clear();
    // Only shapes on seeking layers look around, in both grids. The seekers were sorted out by the
    // last choice; a new one sorts them out again.
    const std::uint32_t sortedFor = m_Seekers.Current();
    const std::uint32_t seekers = m_Seekers.Choose(m_Layers, m_ShapesPerLayer);
    if (seekers != sortedFor) {
        ListSeekers(m_Grid.Slots(), seekers, m_MovingSeekers);
    }
    if (seekers != m_RestingSeekersOf) {
        m_RestingSeekersOf = seekers;
        ListSeekers(m_RestingGrid.Slots(), seekers, m_RestingSeekers);
    }
    // The seekers and their candidates lie scattered over the placed shapes: the lines of the seekers
    // a few places ahead, and of the moving candidates of the next ones, are asked for meanwhile (the
    // resting grid's boxes are read from its own dense copy).
    constexpr std::size_t SeekersAhead = 4;
    constexpr std::size_t CandidatesAhead = 2;
    const PlacedShape* placed = m_Placed.data();
    for (const std::vector<std::uint32_t>* list : {&m_MovingSeekers, &m_RestingSeekers}) {
        const std::uint32_t* listed = list->data();
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count; ++i) {
            if (i + SeekersAhead < count) {
                __builtin_prefetch(placed + listed[i + SeekersAhead]);
            }
            if (i + CandidatesAhead < count) {
                const Aabb& box = placed[listed[i + CandidatesAhead]].Box;
                m_Grid.PrefetchInBox(box, m_Placed);
            }
            FindPartners(listed[i], seekers);
        }
    }
    SortNewOverlaps();
}

void PhysicsWorld2D::SortNewOverlaps() {
    // Keys are unique (a pair is found once), so any sort gives the same order. A battle's hundreds of
    // pairs go by the serials' bytes: a comparison sort mispredicts at every other step.
    const std::size_t count = m_NewOverlaps.size();
    if (count < FewKeys) {
        std::sort(m_NewOverlaps.begin(), m_NewOverlaps.end(),
                  [](const Overlap& l, const Overlap& r) { return l.Key < r.Key; });
        return;
    }
    // The scratch grows by doubling, so that a creeping pair count stops allocating.
    if (m_SortScratch.size() < count) {
        m_SortScratch.resize(std::max(count, 2 * m_SortScratch.size()));
    }
    const Overlap* sorted = RadixSortByKey(m_NewOverlaps.data(), m_SortScratch.data(), count,
                                           [](const Overlap& overlap) { return overlap.Key; });
    if (sorted != m_NewOverlaps.data()) {
        std::copy(sorted, sorted + count, m_NewOverlaps.data());
    }
}

void PhysicsWorld2D::FindPartners(std::uint32_t seeker, std::uint32_t seekers) {
    // A pair of two seekers is taken from its lower slot. A candidate's layer, shape and serial share
    // the line of the box the grid just tested.
    const PlacedShape* placed = m_Placed.data();
    const PlacedShape& seekerPlaced = placed[seeker];
    const WorldShape& seekerShape = seekerPlaced.Shape;
    const std::uint32_t serial = seekerPlaced.Serial;
    const std::uint32_t meets = m_Layers.CollisionMask(seekerPlaced.Layer);
    const auto partner = [&](std::uint32_t other) {
        const PlacedShape& candidate = placed[other];
        const std::uint32_t layerBit = 1u << candidate.Layer;
        if ((meets & layerBit) == 0 || ((layerBit & seekers) != 0 && other <= seeker) ||
            !ShapesOverlap(seekerShape, candidate.Shape)) {
            return;
        }
        const std::uint32_t otherSerial = candidate.Serial;
        m_NewOverlaps.push_back(serial < otherSerial
                                    ? Overlap{std::uint64_t(serial) << 32 | otherSerial, seeker, other}
                                    : Overlap{std::uint64_t(otherSerial) << 32 | serial, other, seeker});
    };
    const Aabb& box = seekerPlaced.Box;
    m_Grid.ForEachInBox(box, m_Placed, partner);
    m_RestingGrid.ForEachKeptInBox(box, m_Placed, partner);
}

void PhysicsWorld2D::CompareOverlaps() {
    m_Events.clear();
    m_Enters.clear();
    // A kept pair reads its shapes' slots only when some shape was switched: most steps none was.
    const bool anyRenewed = !m_RenewedSlots.empty();
    std::size_t oldIndex = 0;
    std::size_t newIndex = 0;
    while (oldIndex < m_Overlaps.size() || newIndex < m_NewOverlaps.size()) {
        if (oldIndex < m_Overlaps.size() && m_Overlaps[oldIndex].SlotA == Ended) {
            ++oldIndex;  // its exit was told already: a pair that still overlaps enters afresh
            continue;
        }
        const bool oldLeft = oldIndex < m_Overlaps.size();
        const bool newLeft = newIndex < m_NewOverlaps.size();
        if (oldLeft && (!newLeft || m_Overlaps[oldIndex].Key < m_NewOverlaps[newIndex].Key)) {
            AddEvent(TriggerEventType::Exit, m_Overlaps[oldIndex++]);
        } else if (!oldLeft || m_NewOverlaps[newIndex].Key < m_Overlaps[oldIndex].Key) {
            AddEvent(TriggerEventType::Enter, m_NewOverlaps[newIndex++]);
        } else {
            const Overlap& kept = m_NewOverlaps[newIndex];
            if (anyRenewed && (m_Slots[kept.SlotA].Renewed || m_Slots[kept.SlotB].Renewed)) {
                AddEvent(TriggerEventType::Exit, kept);
                AddEvent(TriggerEventType::Enter, kept);
            }
            ++oldIndex;
            ++newIndex;
        }
    }
    m_Events.insert(m_Events.end(), m_Enters.begin(), m_Enters.end());
    m_Overlaps.swap(m_NewOverlaps);
    m_EndedOverlaps = 0;
    m_BySecondCurrent = false;
    for (const std::uint32_t index : m_RenewedSlots) {
        m_Slots[index].Renewed = false;
    }
    m_RenewedSlots.clear();
}

TriggerEvent PhysicsWorld2D::EventOf(TriggerEventType type, const Overlap& overlap) const {
    return {type, IdOf(overlap.SlotA), IdOf(overlap.SlotB), m_Records[overlap.SlotA].UserId,
            m_Records[overlap.SlotB].UserId};
}

void PhysicsWorld2D::AddEvent(TriggerEventType type, const Overlap& overlap) {
    (type == TriggerEventType::Exit ? m_Events : m_Enters).push_back(EventOf(type, overlap));
}

void PhysicsWorld2D::FreeDestroyedSlots() {
    for (const std::uint32_t index : m_DestroyedSlots) {
        SlotRecord& record = m_Records[index];
        record.Generation = record.Generation == 0xFFFFFFFFu ? 1 : record.Generation + 1;
        m_FreeSlots.push_back(index);
    }
    m_DestroyedSlots.clear();
}

int PhysicsWorld2D::OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                                  std::vector<TriggerShapeId>& results, std::uint64_t ignoredOwner) {
    results.clear();
    QueryCircle(point, radius, filter, ignoredOwner);
    for (const std::uint64_t hit : m_QueryHits) {
        results.push_back(IdOf(std::uint32_t(hit)));
    }
    return int(results.size());
}

int PhysicsWorld2D::OverlapCircleSlots(Vector2 point, float radius, const ContactFilter2D& filter,
                                       std::vector<std::uint32_t>& slots, std::uint64_t ignoredOwner) {
    slots.clear();
    QueryCircle(point, radius, filter, ignoredOwner);
    for (const std::uint64_t hit : m_QueryHits) {
        slots.push_back(std::uint32_t(hit));
    }
    return int(slots.size());
}

void PhysicsWorld2D::QueryCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                                 std::uint64_t ignoredOwner) {
    assert(radius >= 0.0f);
    m_QueryHits.clear();
    if (!filter.UseTriggers) {
        return;
    }
    // A candidate is judged by the line of the box the grid just tested; the caller's own parts crowd
    // around it, and only those (and the few whose owner tag matches by chance) read their owner.
    const PlacedShape* placed = m_Placed.data();
    const std::uint16_t ignoredTag = OwnerTagOf(ignoredOwner);
    const Aabb box{point - Vector2{radius, radius}, point + Vector2{radius, radius}};
    const auto hit = [&](std::uint32_t index) {
        const PlacedShape& shape = placed[index];
        if (!shape.Findable || !filter.KeepsLayer(shape.Layer) ||
            (ignoredOwner != 0 && shape.OwnerTag == ignoredTag && m_Owners[index] == ignoredOwner)) {
            return;
        }
        if (ShapeOverlapsCircle(shape.Shape, point, radius)) {
            m_QueryHits.push_back(std::uint64_t(shape.Serial) << 32 | index);
        }
    };
    // The moving grid's boxes reach no further from where they were filed than the grid allows, or,
    // for those placed since the step, than m_PlacedReach says (re-enabled shapes folded in).
    m_Grid.ForEachNearCircle(point, radius, m_PlacedReach, m_Placed, hit);
    m_RestingGrid.ForEachInBox(box, m_Placed, hit);
    SortBySerial(m_QueryHits);
}

}  // namespace engine
