// The broadphase of the trigger pass: a uniform grid built by a counting sort, each shape filed once by
// the centre of its box, and kept while its shapes only glide. Dense arrays keep their capacity: a
// steady step allocates nothing.
#pragma once

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

#include "runtime/engine/physics/TriggerGeometry.h"

namespace engine {

// What a step or a query reads of a placed shape, in one cache line by its slot: the box the grids
// test, the exact shape, where its grid filed it, the creation serial and layer of the pair tests, and
// what a query filters by. A candidate a search meets then costs one line, however far the test goes,
// and a move writes one line.
struct alignas(64) PlacedShape {
    Aabb Box;
    WorldShape Shape;
    Vector2 FiledAt;  // its box's centre when its grid was built (NaN for those kept apart)
    std::uint32_t Serial = 0;  // copies of the slot's, kept with it
    std::uint8_t Layer = 0;
    bool Findable = false;  // alive and enabled, as of now rather than the last step
    // Folded from the owner: a query leaving one owner out reads the full owner only when this matches.
    std::uint16_t OwnerTag = 0;
};
static_assert(sizeof(PlacedShape) == 64, "a placed shape fills one cache line");

// The grid files 4-byte places in the world's dense array of placed shapes (slots), not copies of
// them: filing stays one small store per shape and a search reads the few shapes it meets.
class TriggerGrid {
public:
    TriggerGrid() = default;
    // `keepBoxes`: Build also keeps a dense copy of the filed boxes, cell by cell, for a grid whose
    // shapes stay put until it is built again (food at rest): a search by ForEachKeptInBox then reads
    // that copy rather than every candidate's own line.
    explicit TriggerGrid(bool keepBoxes) : m_KeepBoxes(keepBoxes) {}

    // Cell edge in world units; 0 (the default) sizes cells from the shapes at every build.
    void SetCellSize(float cellSize) { m_FixedCellSize = cellSize; }

    // Fill Slots() with the places in `shapes` to file, then Build. Shapes far larger than the cells
    // (walls across the map) are kept apart in a short list that every search also reads. Each filed
    // shape's box centre goes to its FiledAt (NaN for those kept apart, which never drift).
    std::vector<std::uint32_t>& Slots() { return m_Slots; }
    const std::vector<std::uint32_t>& Slots() const { return m_Slots; }
    void Build(std::span<PlacedShape> shapes);
    // Room for builds of up to `shapes` shapes, so that those allocate nothing.
    void Reserve(std::size_t shapes);

    // The filed shapes moved since the build: a box now reaches `reach` from the centre it was filed
    // by (ReachFrom). Searches widen to cover it while that stays within a small allowance of the
    // reach at the build, so that gliding shapes need no rebuild at every step; returns false (and
    // changes nothing) beyond it: the caller builds again.
    bool Widen(float reach) {
        if (reach > m_BuiltReach + m_DriftAllowance) return false;
        m_Reach = std::max(m_Reach, reach);
        return true;
    }
    // How far `box` reaches from `filed`, in the larger axis; NaN when `filed` is. By value: the
    // standard max's references would send every operand through memory.
    static float ReachFrom(Vector2 filed, const Aabb& box) {
        const auto larger = [](float a, float b) { return a > b ? a : b; };
        return larger(larger(box.Max.x - filed.x, filed.x - box.Min.x),
                      larger(box.Max.y - filed.y, filed.y - box.Min.y));
    }

    // Calls f(slot) once for every filed shape whose box in `shapes` (the array it was built over)
    // overlaps `box`, in no particular order.
    template <class F>
    void ForEachInBox(const Aabb& box, std::span<const PlacedShape> shapes, F&& f) const;
    // ForEachInBox testing the boxes as of the build (see the constructor).
    template <class F>
    void ForEachKeptInBox(const Aabb& box, std::span<const PlacedShape> shapes, F&& f) const;
    // ForEachInBox over the circle's box, less the filed shapes that cannot meet the circle: those
    // whose box, reaching at most `moved` (or the grid's own reach, when larger) from the centre it
    // was filed by, lies beyond the circle. Those are told apart by the filed centres, kept in order
    // beside the cells' slots, so that a wide search reads the shapes' own lines only for the ones
    // near enough, rather than for all of its square's cells.
    template <class F>
    void ForEachNearCircle(Vector2 centre, float radius, float moved, std::span<const PlacedShape> shapes,
                           F&& f) const;
    // Asks for the lines of the shapes ForEachInBox(box, shapes) will read, so that a caller searching
    // box after box has the next one's loads under way while it tests the current one.
    void PrefetchInBox(const Aabb& box, std::span<const PlacedShape> shapes) const {
        const PlacedShape* placed = shapes.data();
        ForEachRun(box, [placed](const std::uint32_t* slots, std::uint32_t count) {
            for (std::uint32_t i = 0; i < count; ++i) {
                __builtin_prefetch(placed + slots[i]);
            }
        });
    }

private:
    // Calls run(slots, count) for each run of filed slots a search of `box` reads: a row's cells
    // that the box, widened by the reach, touches, then the shapes kept apart.
    template <class Run>
    void ForEachRun(const Aabb& box, Run&& run) const;
    // Calls run(begin, end) for the range of m_Entries of each row a search of `box` reads.
    template <class Run>
    void ForEachRowRange(const Aabb& box, Run&& run) const;
    float ChooseCellSize(std::span<const PlacedShape> shapes) const;
    // Sizes the cells and lays the grid over the filed shapes' centres.
    void FitGrid(float cellSize, std::span<const PlacedShape> shapes);
    // The grid still fits this step's centres well enough to keep it (positions outside it are
    // clamped to its edge cells, so a loose fit only costs speed).
    bool StillFits(const Aabb& centres) const;
    // The box around the centres of the filed slots (those not kept apart), reading every
    // `stride`th slot.
    Aabb CentresOf(std::span<const PlacedShape> shapes, std::size_t stride) const;
    // Where the cells lie: what filing and searching read, copied into locals by their loops.
    struct Lattice {
        Vector2 Origin;
        float InverseCellSize = 0.0f;
        float LastColumn = 0.0f;  // Columns - 1 and the rows' count - 1, for the clamps
        float LastRow = 0.0f;
        int Columns = 0;

        // Clamped to the grid without branches: NaN and anything below the origin go to the first cell.
        int Column(float x) const {
            return int(std::min(LastColumn, std::max(0.0f, (x - Origin.x) * InverseCellSize)));
        }
        int Row(float y) const { return int(std::min(LastRow, std::max(0.0f, (y - Origin.y) * InverseCellSize))); }
    };
    // Calls f for each of `slots` whose box overlaps `box`: the box tests of a batch run without
    // branches into a list of hits, then the hits are called.
    template <class F>
    static void CallOverlapping(const std::uint32_t* slots, std::uint32_t count, const Aabb& box,
                                const PlacedShape* shapes, F& f);
    static Vector2 Centre(const Aabb& box) { return (box.Min + box.Max) * 0.5f; }
    static constexpr std::uint32_t NotFiled = 0xFFFFFFFFu;

    float m_FixedCellSize = 0.0f;
    float m_ChosenCellSize = 0.0f;  // before the cap on the cell count grew it; 0: no grid laid yet
    std::size_t m_FittedShapes = 0;
    bool m_Refit = true;            // the last build found the grid too loose or too tight
    float m_LargeExtent = 0.0f;     // a shape wider than this is kept apart
    float m_CellSize = 1.0f;
    float m_Reach = 0.0f;  // how far a filed shape's box reaches from the centre it was filed by
    float m_BuiltReach = 0.0f;  // m_Reach at the build: the largest half extent
    float m_DriftAllowance = 0.0f;
    Lattice m_Lattice;
    int m_Rows = 0;
    std::vector<std::uint32_t> m_Slots;      // as filled, kept for the caller
    std::vector<std::uint32_t> m_Large;      // slots kept out of the cells
    std::vector<std::uint32_t> m_Cells;      // per filled slot: its cell or NotFiled (scratch of Build)
    std::vector<std::uint32_t> m_CellStart;  // Columns * m_Rows + 1 offsets into m_Entries
    std::vector<std::uint32_t> m_Entries;    // slots, cell by cell and each row's cells in a run
    std::vector<Aabb> m_EntryBoxes;          // if kept: the box of each of m_Entries at the build
    bool m_KeepBoxes = false;
    std::vector<Vector2> m_EntryCentres;     // by entry: the centre its slot was filed by
    std::vector<Vector2> m_Centres;          // per filled slot: the centre it is filed by (scratch of Build)
};

template <class F>
void TriggerGrid::CallOverlapping(const std::uint32_t* slots, std::uint32_t count, const Aabb& box,
                                  const PlacedShape* shapes, F& f) {
    constexpr std::uint32_t Batch = 32;
    std::uint32_t hits[Batch];
    for (std::uint32_t start = 0; start < count; start += Batch) {
        const std::uint32_t end = std::min(count, start + Batch);
        std::uint32_t hitCount = 0;
        for (std::uint32_t i = start; i < end; ++i) {
            hits[hitCount] = slots[i];
            hitCount += shapes[slots[i]].Box.Overlaps(box) ? 1u : 0u;
        }
        for (std::uint32_t i = 0; i < hitCount; ++i) {
            f(hits[i]);
        }
    }
}

template <class Run>
void TriggerGrid::ForEachRowRange(const Aabb& box, Run&& run) const {
    const Lattice lattice = m_Lattice;
    if (lattice.Columns > 0) {
        const int x0 = lattice.Column(box.Min.x - m_Reach);
        const int x1 = lattice.Column(box.Max.x + m_Reach);
        const int y0 = lattice.Row(box.Min.y - m_Reach);
        const int y1 = lattice.Row(box.Max.y + m_Reach);
        for (int y = y0; y <= y1; ++y) {
            run(m_CellStart[std::size_t(y * lattice.Columns + x0)], m_CellStart[std::size_t(y * lattice.Columns + x1 + 1)]);
        }
    }
}

template <class Run>
void TriggerGrid::ForEachRun(const Aabb& box, Run&& run) const {
    ForEachRowRange(box, [&](std::uint32_t begin, std::uint32_t end) { run(m_Entries.data() + begin, end - begin); });
    run(m_Large.data(), std::uint32_t(m_Large.size()));
}

template <class F>
void TriggerGrid::ForEachNearCircle(Vector2 centre, float radius, float moved, std::span<const PlacedShape> shapes,
                                    F&& f) const {
    const PlacedShape* placed = shapes.data();
    const Aabb box{centre - Vector2{radius, radius}, centre + Vector2{radius, radius}};
    // A box reaching r from its centre (in the larger axis) lies within r * sqrt(2) of it; the rest of
    // the bound is room for rounding, far more than the few units in the last place the tests differ by.
    const float reach = std::max(m_Reach, moved);
    const float rounding = 1e-4f * (radius + reach + std::abs(centre.x) + std::abs(centre.y));
    const float near = radius + 1.5f * reach + rounding;
    const float near2 = near * near;
    constexpr std::uint32_t Batch = 32;
    std::uint32_t kept[Batch];
    ForEachRowRange(box, [&](std::uint32_t first, std::uint32_t last) {
        const std::uint32_t count = last - first;
        const std::uint32_t* slots = m_Entries.data() + first;
        const Vector2* at = m_EntryCentres.data() + first;
        for (std::uint32_t start = 0; start < count; start += Batch) {
            const std::uint32_t end = std::min(count, start + Batch);
            std::uint32_t keptCount = 0;
            for (std::uint32_t i = start; i < end; ++i) {
                const float dx = at[i].x - centre.x;
                const float dy = at[i].y - centre.y;
                kept[keptCount] = slots[i];
                keptCount += dx * dx + dy * dy <= near2 ? 1u : 0u;
            }
            CallOverlapping(kept, keptCount, box, placed, f);
        }
    });
    CallOverlapping(m_Large.data(), std::uint32_t(m_Large.size()), box, placed, f);
}

template <class F>
void TriggerGrid::ForEachInBox(const Aabb& box, std::span<const PlacedShape> shapes, F&& f) const {
    const PlacedShape* placed = shapes.data();
    ForEachRun(box, [&](const std::uint32_t* slots, std::uint32_t count) {
        CallOverlapping(slots, count, box, placed, f);
    });
}

template <class F>
void TriggerGrid::ForEachKeptInBox(const Aabb& box, std::span<const PlacedShape> shapes, F&& f) const {
    assert(m_KeepBoxes && m_EntryBoxes.size() == m_Entries.size());
    const std::uint32_t* entries = m_Entries.data();
    const Aabb* boxes = m_EntryBoxes.data();
    ForEachRowRange(box, [&](std::uint32_t begin, std::uint32_t end) {
        for (std::uint32_t i = begin; i < end; ++i) {
            if (boxes[i].Overlaps(box)) {
                f(entries[i]);
            }
        }
    });
    CallOverlapping(m_Large.data(), std::uint32_t(m_Large.size()), box, shapes.data(), f);
}

}  // namespace engine
