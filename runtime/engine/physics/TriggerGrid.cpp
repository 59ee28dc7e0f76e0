// Grid sizing and the counting sort of shapes into cells by their centres. Cells are sized from a
// sample of shape sizes unless fixed, and capped at a few per shape so that scattered shapes stay cheap.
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
    std::nth_element(samples.begin(), samples.begin() + count / 2, samples.begin() + count);
    m_CellSize = std::max(samples[count / 2] * CellsPerShapeExtent, SmallestCell);
}

void TriggerGrid::FitGrid(const Aabb& centres) {
    if (!(centres.Min.x <= centres.Max.x)) {
        m_Columns = m_Rows = 1;  // every shape is large: one empty cell
        m_Origin = {};
        m_InverseCellSize = 0.0f;
        return;
    }
    m_Origin = centres.Min;
    const double width = double(centres.Max.x) - centres.Min.x;
    const double height = double(centres.Max.y) - centres.Min.y;
    if (!std::isfinite(width) || !std::isfinite(height)) {
        m_Columns = m_Rows = 1;  // out-of-range positions: one cell keeps the step correct
        m_InverseCellSize = 0.0f;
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

void TriggerGrid::Build() {
    m_Large.clear();
    m_Entries.clear();
    m_CellStart.assign(1, 0);
    m_Columns = m_Rows = 0;
    m_Reach = 0.0f;
    if (m_Proxies.empty()) {
        return;
    }
    ChooseCellSize();
    // Shapes far wider than a cell go to the large list; the rest set the grid's extent and reach.
    const float largeExtent = m_CellSize * LargeInCells;
    Vector2 low{INFINITY, INFINITY};
    Vector2 high{-INFINITY, -INFINITY};
    float reach = 0.0f;
    std::size_t filedCount = 0;
    for (const TriggerProxy& proxy : m_Proxies) {
        const float extent = Extent(proxy.Box);
        if (extent <= largeExtent) {
            const Vector2 centre = Centre(proxy.Box);
            low = {std::min(low.x, centre.x), std::min(low.y, centre.y)};
            high = {std::max(high.x, centre.x), std::max(high.y, centre.y)};
            reach = std::max(reach, extent);
            ++filedCount;
        }
    }
    m_Reach = reach * 0.5f;
    FitGrid({low, high});
    // Raw pointers: the loops below store through them, which would otherwise reload every member.
    const std::size_t cellCount = std::size_t(m_Columns) * std::size_t(m_Rows);
    m_CellStart.reserve(MostCells(m_Proxies.size()) + 1);
    m_CellStart.assign(cellCount + 1, 0);
    m_Cells.resize(m_Proxies.size());
    m_Entries.resize(filedCount);
    const TriggerProxy* proxies = m_Proxies.data();
    std::uint32_t* cells = m_Cells.data();
    std::uint32_t* starts = m_CellStart.data();
    for (std::size_t i = 0; i < m_Proxies.size(); ++i) {
        if (Extent(proxies[i].Box) > largeExtent) {
            cells[i] = NotFiled;
            continue;
        }
        const Vector2 centre = Centre(proxies[i].Box);
        cells[i] = std::uint32_t(Row(centre.y) * m_Columns + Column(centre.x));
        ++starts[cells[i]];
    }
    // Running sums make each start the end of its cell; filing backwards walks them back to the start.
    for (std::size_t cell = 1; cell <= cellCount; ++cell) {
        starts[cell] += starts[cell - 1];
    }
    TriggerProxy* entries = m_Entries.data();
    for (std::size_t i = m_Proxies.size(); i-- > 0;) {
        if (cells[i] != NotFiled) {
            entries[--starts[cells[i]]] = proxies[i];
        }
    }
    if (filedCount < m_Proxies.size()) {
        for (std::size_t i = 0; i < m_Proxies.size(); ++i) {
            if (cells[i] == NotFiled) {
                m_Large.push_back(proxies[i]);
            }
        }
    }
}

}  // namespace engine
