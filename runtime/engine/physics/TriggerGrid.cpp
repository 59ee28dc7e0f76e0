// Grid sizing and the counting sort of shapes into cells by their centres. Cells are sized from a
// sample of shape sizes unless fixed, and capped at a few per shape so that scattered shapes stay cheap;
// the grid is kept from step to step while the shapes stay on it.
#include "runtime/engine/physics/TriggerGrid.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

constexpr float CellsPerShapeExtent = 1.5f;  // automatic cell edge, in median shape extents
constexpr float LargeInCells = 4.0f;         // a shape wider than this many cells is kept apart
constexpr float SmallestCell = 1e-4f;
constexpr std::size_t SizeSamples = 64;

// Caps the grid, so the cell array never outgrows what the shape count reserved.
std::size_t MostCells(std::size_t shapes) { return std::max<std::size_t>(1024, 2 * shapes); }

float Extent(const Aabb& box) { return std::max(box.Max.x - box.Min.x, box.Max.y - box.Min.y); }

}  // namespace

float TriggerGrid::ChooseCellSize() const {
    if (m_FixedCellSize > 0.0f) {
        return m_FixedCellSize;
    }
    std::array<float, SizeSamples> samples{};
    const std::size_t stride = std::max<std::size_t>(1, m_Proxies.size() / SizeSamples);
    std::size_t count = 0;
    for (std::size_t i = 0; i < m_Proxies.size() && count < SizeSamples; i += stride) {
        samples[count++] = Extent(m_Proxies[i].Box);
    }
    std::nth_element(samples.begin(), samples.begin() + count / 2, samples.begin() + count);
    return std::max(samples[count / 2] * CellsPerShapeExtent, SmallestCell);
}

void TriggerGrid::FitGrid(float cellSize, std::uint32_t filedLayers) {
    m_ChosenCellSize = cellSize;
    m_CellSize = cellSize;
    m_LargeExtent = cellSize * LargeInCells;
    m_FittedProxies = m_Proxies.size();
    m_Refit = false;
    Vector2 low{INFINITY, INFINITY};
    Vector2 high{-INFINITY, -INFINITY};
    for (const TriggerProxy& proxy : m_Proxies) {
        if ((proxy.LayerBit & filedLayers) != 0 && Extent(proxy.Box) <= m_LargeExtent) {
            const Vector2 centre = Centre(proxy.Box);
            low = {std::min(low.x, centre.x), std::min(low.y, centre.y)};
            high = {std::max(high.x, centre.x), std::max(high.y, centre.y)};
        }
    }
    m_Origin = low;
    m_Columns = m_Rows = 1;
    m_InverseCellSize = 0.0f;  // one cell: nothing filed, or out-of-range positions
    const double width = double(high.x) - low.x;
    const double height = double(high.y) - low.y;
    if (!(low.x <= high.x) || !std::isfinite(width) || !std::isfinite(height)) {
        m_Origin = {};
        return;
    }
    const double mostCells = double(MostCells(m_Proxies.size()));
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

bool TriggerGrid::StillFits(const Aabb& centres) const {
    if (!(centres.Min.x <= centres.Max.x) || m_InverseCellSize == 0.0f) {
        return !(centres.Min.x <= centres.Max.x) && m_InverseCellSize == 0.0f;
    }
    // Centres may stray a cell past the edges (crowding the edge cells a little); a grid more than
    // twice as wide or high as the centres' spread wastes cells.
    const Vector2 far = m_Origin + Vector2{float(m_Columns), float(m_Rows)} * m_CellSize;
    const Vector2 spread = centres.Max - centres.Min + Vector2{m_CellSize, m_CellSize} * 2.0f;
    return centres.Min.x >= m_Origin.x - m_CellSize && centres.Min.y >= m_Origin.y - m_CellSize &&
           centres.Max.x <= far.x + m_CellSize && centres.Max.y <= far.y + m_CellSize &&
           2.0f * spread.x >= far.x - m_Origin.x && 2.0f * spread.y >= far.y - m_Origin.y;
}

int TriggerGrid::Column(float x) const {
    const float cell = (x - m_Origin.x) * m_InverseCellSize;
    if (!(cell >= 0.0f)) {
        return 0;
    }
    return cell >= float(m_Columns) ? m_Columns - 1 : int(cell);
}

int TriggerGrid::Row(float y) const {
    const float cell = (y - m_Origin.y) * m_InverseCellSize;
    if (!(cell >= 0.0f)) {
        return 0;
    }
    return cell >= float(m_Rows) ? m_Rows - 1 : int(cell);
}

void TriggerGrid::Build(std::uint32_t filedLayers) {
    m_Large.clear();
    m_Reach = 0.0f;
    if (m_Proxies.empty()) {
        m_Entries.clear();
        m_CellStart.assign(1, 0);
        m_Columns = m_Rows = 0;
        m_ChosenCellSize = 0.0f;
        return;
    }
    // The grid is laid again only when the cell size or the shape count moved, or the last build
    // found the shapes had drifted off it; otherwise one pass files every shape.
    const float cellSize = ChooseCellSize();
    if (m_Refit || cellSize != m_ChosenCellSize || m_Proxies.size() > 2 * m_FittedProxies ||
        2 * m_Proxies.size() < m_FittedProxies) {
        FitGrid(cellSize, filedLayers);
    }
    // Raw pointers: the loops below store through them, which would otherwise reload every member.
    const std::size_t cellCount = std::size_t(m_Columns) * std::size_t(m_Rows);
    m_CellStart.reserve(MostCells(m_Proxies.size()) + 1);
    m_CellStart.assign(cellCount + 1, 0);
    m_Cells.resize(m_Proxies.size());
    const TriggerProxy* proxies = m_Proxies.data();
    std::uint32_t* cells = m_Cells.data();
    std::uint32_t* starts = m_CellStart.data();
    const float largeExtent = m_LargeExtent;
    Vector2 low{INFINITY, INFINITY};
    Vector2 high{-INFINITY, -INFINITY};
    float reach = 0.0f;
    std::size_t filedCount = 0;
    for (std::size_t i = 0; i < m_Proxies.size(); ++i) {
        const TriggerProxy& proxy = proxies[i];
        cells[i] = NotFiled;
        if ((proxy.LayerBit & filedLayers) == 0) {
            continue;
        }
        const float extent = Extent(proxy.Box);
        if (extent > largeExtent) {
            m_Large.push_back(proxy);
            continue;
        }
        const Vector2 centre = Centre(proxy.Box);
        low = {std::min(low.x, centre.x), std::min(low.y, centre.y)};
        high = {std::max(high.x, centre.x), std::max(high.y, centre.y)};
        reach = std::max(reach, extent);
        cells[i] = std::uint32_t(Row(centre.y) * m_Columns + Column(centre.x));
        ++starts[cells[i]];
        ++filedCount;
    }
    m_Reach = reach * 0.5f;
    m_Refit = !StillFits({low, high});
    // Running sums make each start the end of its cell; filing backwards walks them back to the start.
    for (std::size_t cell = 1; cell <= cellCount; ++cell) {
        starts[cell] += starts[cell - 1];
    }
    m_Entries.resize(filedCount);
    TriggerProxy* entries = m_Entries.data();
    for (std::size_t i = m_Proxies.size(); i-- > 0;) {
        if (cells[i] != NotFiled) {
            entries[--starts[cells[i]]] = proxies[i];
        }
    }
}

}  // namespace engine
