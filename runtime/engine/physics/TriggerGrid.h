// The broadphase of the trigger pass: a uniform grid rebuilt every step by a counting sort, each shape
// filed once by the centre of its box. Dense arrays keep their capacity: a steady step allocates nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/engine/physics/TriggerGeometry.h"

namespace engine {

// What the grid knows of a shape: its box, its slot and creation serial in the world and its layer
// bits. 32 bytes, so that the filed copies pack two to a cache line.
struct TriggerProxy {
    Aabb Box;
    std::uint32_t Slot = 0;
    std::uint32_t Serial = 0;
    std::uint32_t LayerBit = 0;       // 1 << layer
    std::uint32_t CollisionMask = 0;  // the layers it meets
};

class TriggerGrid {
public:
    // Cell edge in world units; 0 (the default) sizes cells from the shapes at every build.
    void SetCellSize(float cellSize) { m_FixedCellSize = cellSize; }

    // Fill Proxies(), then Build, which files those on `filedLayers` (bit n: layer n); the others are
    // never found. Shapes far larger than the cells (walls across the map) are kept apart in a short
    // list that every search also reads.
    std::vector<TriggerProxy>& Proxies() { return m_Proxies; }
    const std::vector<TriggerProxy>& Proxies() const { return m_Proxies; }
    void Build(std::uint32_t filedLayers = 0xFFFFFFFFu);

    // Calls f(proxy) once for every filed shape whose box overlaps `box`, in no particular order.
    template <class F>
    void ForEachInBox(const Aabb& box, F&& f) const;

private:
    float ChooseCellSize() const;
    // Sizes the cells and lays the grid over the filed shapes' centres.
    void FitGrid(float cellSize, std::uint32_t filedLayers);
    // The grid still fits this step's centres well enough to keep it (positions outside it are
    // clamped to its edge cells, so a loose fit only costs speed).
    bool StillFits(const Aabb& centres) const;
    int Column(float x) const;
    int Row(float y) const;
    static Vector2 Centre(const Aabb& box) { return (box.Min + box.Max) * 0.5f; }
    static constexpr std::uint32_t NotFiled = 0xFFFFFFFFu;

    float m_FixedCellSize = 0.0f;
    float m_ChosenCellSize = 0.0f;  // before the cap on the cell count grew it; 0: no grid laid yet
    std::size_t m_FittedProxies = 0;
    bool m_Refit = true;            // the last build found the grid too loose or too tight
    float m_LargeExtent = 0.0f;     // a shape wider than this is kept apart
    float m_CellSize = 1.0f;
    float m_InverseCellSize = 1.0f;
    float m_Reach = 0.0f;  // largest half extent of a filed shape: how far a box reaches from its cell
    Vector2 m_Origin;
    int m_Columns = 0;
    int m_Rows = 0;
    std::vector<TriggerProxy> m_Proxies;     // as filled, kept for the caller
    std::vector<TriggerProxy> m_Large;       // shapes kept out of the cells
    std::vector<std::uint32_t> m_Cells;      // per proxy: its cell or NotFiled (scratch of Build)
    std::vector<std::uint32_t> m_CellStart;  // m_Columns * m_Rows + 1 offsets into m_Entries
    std::vector<TriggerProxy> m_Entries;     // copies, cell by cell and each row's cells in a run
};

template <class F>
void TriggerGrid::ForEachInBox(const Aabb& box, F&& f) const {
    if (m_Columns > 0) {
        const int x0 = Column(box.Min.x - m_Reach);
        const int x1 = Column(box.Max.x + m_Reach);
        const int y0 = Row(box.Min.y - m_Reach);
        const int y1 = Row(box.Max.y + m_Reach);
        for (int y = y0; y <= y1; ++y) {
            const std::uint32_t end = m_CellStart[std::size_t(y * m_Columns + x1 + 1)];
            for (std::uint32_t i = m_CellStart[std::size_t(y * m_Columns + x0)]; i < end; ++i) {
                if (m_Entries[i].Box.Overlaps(box)) {
                    f(m_Entries[i]);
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
