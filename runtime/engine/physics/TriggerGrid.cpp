// Grid sizing and the counting sort of shapes into cells. Cells are sized from a sample of shape sizes
// unless fixed, and the grid is capped at a few cells per shape so that scattered shapes stay cheap.
#include "runtime/engine/physics/TriggerGrid.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float CellsPerShapeExtent = 1.5f;  // automatic cell edge, in median shape extents
constexpr float SmallestCell = 1e-4f;
constexpr int MostCellsPerShape = 64;        // beyond this a shape is tried against all others
constexpr std::size_t SizeSamples = 64;

float Extent(const Aabb& box) { return std::max(box.Max.x - box.Min.x, box.Max.y - box.Min.y); }

}  // namespace

void TriggerGrid::ChooseCellSize() {
    if (m_FixedCellSize > 0.0f) {
        m_CellSize = m_FixedCellSize;
        return;
    }
    std::array<float, SizeSamples> samples{};
    const std::size_t stride = std::max<std::size_t>(1, m_Proxies.size() / SizeSamples);
    std::size_t count = 0;
    for (std::size_t i = 0; i < m_Proxies.size() && count < SizeSamples; i += stride) {
        samples[count++] = Extent(m_Proxies[i].Box);
    }
    if (count == 0) {
        m_CellSize = 1.0f;
        return;
    }
    std::nth_element(samples.begin(), samples.begin() + count / 2, samples.begin() + count);
    m_CellSize = std::max(samples[count / 2] * CellsPerShapeExtent, SmallestCell);
}

void TriggerGrid::FitGrid() {
    Aabb bounds = m_Proxies.front().Box;
    for (const TriggerProxy& proxy : m_Proxies) {
        bounds.Min = {std::min(bounds.Min.x, proxy.Box.Min.x), std::min(bounds.Min.y, proxy.Box.Min.y)};
        bounds.Max = {std::max(bounds.Max.x, proxy.Box.Max.x), std::max(bounds.Max.y, proxy.Box.Max.y)};
    }
    m_Origin = bounds.Min;
    const double width = double(bounds.Max.x) - bounds.Min.x;
    const double height = double(bounds.Max.y) - bounds.Min.y;
    if (!std::isfinite(width) || !std::isfinite(height)) {
        m_Columns = m_Rows = 1;  // out-of-range positions: one cell keeps the step correct
        m_InverseCellSize = 0.0f;
        return;
    }
    const double mostCells = std::max<double>(1024.0, 2.0 * double(m_Proxies.size()));
    double columns = std::floor(width / m_CellSize) + 1.0;
    double rows = std::floor(height / m_CellSize) + 1.0;
    while (columns * rows > mostCells) {
        m_CellSize *= 1.5f;
        columns = std::floor(width / m_CellSize) + 1.0;
        rows = std::floor(height / m_CellSize) + 1.0;
    }
    m_Columns = int(columns);
    m_Rows = int(rows);
    m_InverseCellSize = 1.0f / m_CellSize;
}

int TriggerGrid::CellX(float x) const {
    const float cell = (x - m_Origin.x) * m_InverseCellSize;
    if (!(cell >= 0.0f)) {
        return 0;
    }
    return cell >= float(m_Columns) ? m_Columns - 1 : int(cell);
}

int TriggerGrid::CellY(float y) const {
    const float cell = (y - m_Origin.y) * m_InverseCellSize;
    if (!(cell >= 0.0f)) {
        return 0;
    }
    return cell >= float(m_Rows) ? m_Rows - 1 : int(cell);
}

TriggerGrid::CellRange TriggerGrid::RangeOf(const Aabb& box) const {
    return {CellX(box.Min.x), CellY(box.Min.y), CellX(box.Max.x), CellY(box.Max.y)};
}

bool TriggerGrid::OwnsOverlap(int cellX, int cellY, const Aabb& a, const Aabb& b) const {
    return CellX(std::max(a.Min.x, b.Min.x)) == cellX && CellY(std::max(a.Min.y, b.Min.y)) == cellY;
}

void TriggerGrid::Build() {
    m_Large.clear();
    m_CellStart.assign(1, 0);
    m_Entries.clear();
    if (m_Proxies.empty()) {
        m_Columns = m_Rows = 0;
        return;
    }
    ChooseCellSize();
    FitGrid();
    const int cellCount = m_Columns * m_Rows;
    m_CellStart.assign(std::size_t(cellCount) + 1, 0);
    std::size_t kept = 0;
    std::uint32_t entryCount = 0;
    for (const TriggerProxy& proxy : m_Proxies) {
        const CellRange range = RangeOf(proxy.Box);
        if (range.Count() > MostCellsPerShape) {
            m_Large.push_back(proxy);
            continue;
        }
        m_Proxies[kept++] = proxy;
        entryCount += std::uint32_t(range.Count());
        for (int y = range.Y0; y <= range.Y1; ++y) {
            for (int x = range.X0; x <= range.X1; ++x) {
                ++m_CellStart[y * m_Columns + x];
            }
        }
    }
    m_Proxies.resize(kept);
    // Running sums make each start the end of its cell; filling backwards walks them back to the start.
    for (int cell = 1; cell <= cellCount; ++cell) {
        m_CellStart[cell] += m_CellStart[cell - 1];
    }
    m_Entries.resize(entryCount);
    for (const TriggerProxy& proxy : m_Proxies) {
        const CellRange range = RangeOf(proxy.Box);
        for (int y = range.Y0; y <= range.Y1; ++y) {
            for (int x = range.X0; x <= range.X1; ++x) {
                m_Entries[--m_CellStart[y * m_Columns + x]] = proxy;
            }
        }
    }
}

}  // namespace engine
