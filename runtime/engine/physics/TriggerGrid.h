// The broadphase of the trigger pass: a uniform grid rebuilt every step over the shapes' bounding boxes,
// in dense arrays that keep their capacity, so a steady-state step allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/engine/physics/TriggerGeometry.h"

namespace engine {

// What the grid knows of a shape: its box, its slot in the world and its layer bits.
struct TriggerProxy {
    Aabb Box;
    std::uint32_t Slot = 0;
    std::uint32_t LayerBit = 0;       // 1 << layer
    std::uint32_t CollisionMask = 0;  // the layers it meets
};

class TriggerGrid {
public:
    // Cell edge in world units; 0 (the default) sizes cells from the shapes at every build.
    void SetCellSize(float cellSize) { m_FixedCellSize = cellSize; }
    float CellSize() const { return m_CellSize; }

    // Fill Proxies(), then Build. Each shape goes into every cell its box touches; shapes that would
    // touch too many cells (walls across the map) are kept apart and tried against everyone.
    std::vector<TriggerProxy>& Proxies() { return m_Proxies; }
    void Build();

    // Calls f(a, b) once for every pair of shapes whose boxes overlap and whose layers meet.
    template <class F>
    void ForEachPair(F&& f) const;
    // Calls f(proxy) once for every shape whose box overlaps `box`.
    template <class F>
    void ForEachInBox(const Aabb& box, F&& f) const;

private:
    struct CellRange {
        int X0, Y0, X1, Y1;
        int Count() const { return (X1 - X0 + 1) * (Y1 - Y0 + 1); }
    };

    void ChooseCellSize();
    void FitGrid();
    int CellX(float x) const;
    int CellY(float y) const;
    CellRange RangeOf(const Aabb& box) const;
    // A pair (or a query and a shape) is reported only by the cell holding the lower corner of the
    // overlap of their boxes: exactly one cell both of them touch.
    bool OwnsOverlap(int cellX, int cellY, const Aabb& a, const Aabb& b) const;
    static bool Meet(const TriggerProxy& a, const TriggerProxy& b) {
        return (a.CollisionMask & b.LayerBit) != 0 && a.Box.Overlaps(b.Box);
    }

    float m_FixedCellSize = 0.0f;
    float m_CellSize = 1.0f;
    float m_InverseCellSize = 1.0f;
    Vector2 m_Origin;
    int m_Columns = 0;
    int m_Rows = 0;
    std::vector<TriggerProxy> m_Proxies;   // after Build: the shapes held in cells
    std::vector<TriggerProxy> m_Large;     // shapes kept out of the cells
    std::vector<std::uint32_t> m_CellStart;  // m_Columns * m_Rows + 1 offsets into m_Entries
    std::vector<TriggerProxy> m_Entries;   // copies, cell by cell, so a cell's shapes sit together
};

template <class F>
void TriggerGrid::ForEachPair(F&& f) const {
    for (int y = 0; y < m_Rows; ++y) {
        for (int x = 0; x < m_Columns; ++x) {
            const int cell = y * m_Columns + x;
            const std::uint32_t end = m_CellStart[cell + 1];
            for (std::uint32_t i = m_CellStart[cell]; i < end; ++i) {
                const TriggerProxy& a = m_Entries[i];
                for (std::uint32_t j = i + 1; j < end; ++j) {
                    const TriggerProxy& b = m_Entries[j];
                    if (Meet(a, b) && OwnsOverlap(x, y, a.Box, b.Box)) {
                        f(a, b);
                    }
                }
            }
        }
    }
    for (std::size_t i = 0; i < m_Large.size(); ++i) {
        const TriggerProxy& large = m_Large[i];
        for (std::size_t j = i + 1; j < m_Large.size(); ++j) {
            if (Meet(large, m_Large[j])) {
                f(large, m_Large[j]);
            }
        }
        for (const TriggerProxy& other : m_Proxies) {
            if (Meet(large, other)) {
                f(large, other);
            }
        }
    }
}

template <class F>
void TriggerGrid::ForEachInBox(const Aabb& box, F&& f) const {
    if (m_Columns > 0) {
        const CellRange range = RangeOf(box);
        for (int y = range.Y0; y <= range.Y1; ++y) {
            for (int x = range.X0; x <= range.X1; ++x) {
                const int cell = y * m_Columns + x;
                for (std::uint32_t i = m_CellStart[cell]; i < m_CellStart[cell + 1]; ++i) {
                    const TriggerProxy& entry = m_Entries[i];
                    if (entry.Box.Overlaps(box) && OwnsOverlap(x, y, entry.Box, box)) {
                        f(entry);
                    }
                }
            }
        }
    }
    for (const TriggerProxy& large : m_Large) {
        if (large.Box.Overlaps(box)) {
            f(large);
        }
    }
}

}  // namespace engine
