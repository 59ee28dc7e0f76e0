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
constexpr std::size_t SpreadSamples = 256;  // centres read to judge whether the grid still fits
// How far shapes may drift from where they were filed before the grid is built again, in cells: a
// search then reads a few more candidates, a rebuild files every shape.
constexpr float DriftInCells = 0.25f;

// Caps the grid, so the cell array never outgrows what the shape count reserved.
std::size_t MostCells(std::size_t shapes) { return std::max<std::size_t>(1024, 2 * shapes); }

float Extent(const Aabb& box) { return std::max(box.Max.x - box.Min.x, box.Max.y - box.Min.y); }

}  // namespace

float TriggerGrid::ChooseCellSize(std::span<const PlacedShape> shapes) const {
    if (m_FixedCellSize > 0.0f) {
        return m_FixedCellSize;
    }
    std::array<float, SizeSamples> samples{};
    const std::size_t stride = std::max<std::size_t>(1, m_Slots.size() / SizeSamples);
    std::size_t count = 0;
    for (std::size_t i = 0; i < m_Slots.size() && count < SizeSamples; i += stride) {
        samples[count++] = Extent(shapes[m_Slots[i]].Box);
    }
    std::nth_element(samples.begin(), samples.begin() + count / 2, samples.begin() + count);
    return std::max(samples[count / 2] * CellsPerShapeExtent, SmallestCell);
}

void TriggerGrid::FitGrid(float cellSize, std::span<const PlacedShape> shapes) {
    m_ChosenCellSize = cellSize;
    m_CellSize = cellSize;
    m_LargeExtent = cellSize * LargeInCells;
    m_FittedShapes = m_Slots.size();
    m_Refit = false;
    const Aabb centres = CentresOf(shapes, 1);
    const Vector2 low = centres.Min;
    const Vector2 high = centres.Max;
    m_Lattice = {.Origin = low, .Columns = 1};  // one cell: nothing filed, or out-of-range positions
    m_Rows = 1;
    const double width = double(high.x) - low.x;
    const double height = double(high.y) - low.y;
    if (!(low.x <= high.x) || !std::isfinite(width) || !std::isfinite(height)) {
        m_Lattice.Origin = {};
        return;
    }
    const double mostCells = double(MostCells(m_Slots.size()));
    double columns = std::floor(width / m_CellSize) + 1.0;
    double rows = std::floor(height / m_CellSize) + 1.0;
    while (columns * rows > mostCells) {
        m_CellSize *= 1.5f;
        columns = std::floor(width / m_CellSize) + 1.0;
        rows = std::floor(height / m_CellSize) + 1.0;
    }
    m_Lattice.Columns = int(columns);
    m_Rows = int(rows);
    m_Lattice.LastColumn = float(m_Lattice.Columns - 1);
    m_Lattice.LastRow = float(m_Rows - 1);
    m_Lattice.InverseCellSize = 1.0f / m_CellSize;
}

Aabb TriggerGrid::CentresOf(std::span<const PlacedShape> shapes, std::size_t stride) const {
    Aabb centres{{INFINITY, INFINITY}, {-INFINITY, -INFINITY}};
    for (std::size_t i = 0; i < m_Slots.size(); i += stride) {
        const Aabb& box = shapes[m_Slots[i]].Box;
        if (Extent(box) <= m_LargeExtent) {
            const Vector2 centre = Centre(box);
            centres.Min = {std::min(centres.Min.x, centre.x), std::min(centres.Min.y, centre.y)};
            centres.Max = {std::max(centres.Max.x, centre.x), std::max(centres.Max.y, centre.y)};
        }
    }
    return centres;
}

bool TriggerGrid::StillFits(const Aabb& centres) const {
    const Vector2 origin = m_Lattice.Origin;
    if (!(centres.Min.x <= centres.Max.x) || m_Lattice.InverseCellSize == 0.0f) {
        return !(centres.Min.x <= centres.Max.x) && m_Lattice.InverseCellSize == 0.0f;
    }
    // Centres may stray a cell past the edges (crowding the edge cells a little); a grid more than
    // twice as wide or high as the centres' spread wastes cells.
    const Vector2 far = origin + Vector2{float(m_Lattice.Columns), float(m_Rows)} * m_CellSize;
    const Vector2 spread = centres.Max - centres.Min + Vector2{m_CellSize, m_CellSize} * 2.0f;
    return centres.Min.x >= origin.x - m_CellSize && centres.Min.y >= origin.y - m_CellSize &&
           centres.Max.x <= far.x + m_CellSize && centres.Max.y <= far.y + m_CellSize &&
           2.0f * spread.x >= far.x - origin.x && 2.0f * spread.y >= far.y - origin.y;
}

void TriggerGrid::Reserve(std::size_t shapes) {
    m_Slots.reserve(shapes);
    m_Large.reserve(shapes);
    m_Cells.reserve(shapes);
    m_Centres.reserve(shapes);
    m_Entries.reserve(shapes);
    if (m_KeepBoxes) {
        m_EntryBoxes.reserve(shapes);
    }
    m_EntryCentres.reserve(shapes);
    m_CellStart.reserve(MostCells(shapes) + 1);
}

void TriggerGrid::Build(std::span<PlacedShape> shapes) {
    m_Large.clear();
    m_Reach = 0.0f;
    m_BuiltReach = 0.0f;
    m_DriftAllowance = 0.0f;
    if (m_Slots.empty()) {
        m_Entries.clear();
        m_EntryBoxes.clear();
        m_EntryCentres.clear();
        m_CellStart.assign(1, 0);
        m_Lattice.Columns = m_Rows = 0;
        m_ChosenCellSize = 0.0f;
        return;
    }
    // The grid is laid again only when the cell size or the shape count moved, or the last build
    // found the shapes had drifted off it; otherwise one pass files every shape.
    const float cellSize = ChooseCellSize(shapes);
    if (m_Refit || cellSize != m_ChosenCellSize || m_Slots.size() > 2 * m_FittedShapes ||
        2 * m_Slots.size() < m_FittedShapes) {
        FitGrid(cellSize, shapes);
    }
    // Raw pointers and local copies: the loops below store through pointers, which would otherwise
    // reload every member at every shape.
    const std::size_t cellCount = std::size_t(m_Lattice.Columns) * std::size_t(m_Rows);
    const std::size_t count = m_Slots.size();
    m_CellStart.reserve(MostCells(count) + 1);
    m_CellStart.assign(cellCount + 1, 0);
    m_Cells.resize(count);
    m_Centres.resize(count);
    const std::uint32_t* slots = m_Slots.data();
    PlacedShape* placed = shapes.data();
    std::uint32_t* cells = m_Cells.data();
    Vector2* centres = m_Centres.data();
    std::uint32_t* starts = m_CellStart.data();
    const float largeExtent = m_LargeExtent;
    const Lattice lattice = m_Lattice;
    float reach = 0.0f;
    std::size_t filedCount = 0;
    // Neighbouring slots (the segments of one snake) often share a cell: a run of one cell is counted
    // in a register and added when it ends, instead of a chain of increments through memory.
    std::uint32_t runCell = 0;
    std::uint32_t run = 0;
    for (std::size_t i = 0; i < count; ++i) {
        PlacedShape& shape = placed[slots[i]];
        const Aabb& box = shape.Box;
        const float extent = Extent(box);
        if (extent > largeExtent) {
            cells[i] = NotFiled;
            shape.FiledAt = {NAN, NAN};
            m_Large.push_back(slots[i]);
            continue;
        }
        const float x = (box.Min.x + box.Max.x) * 0.5f;
        const float y = (box.Min.y + box.Max.y) * 0.5f;
        shape.FiledAt = {x, y};
        centres[i] = {x, y};
        reach = std::max(reach, extent);
        const auto cell = std::uint32_t(lattice.Row(y) * lattice.Columns + lattice.Column(x));
        cells[i] = cell;
        if (cell != runCell) {
            starts[runCell] += run;
            runCell = cell;
            run = 0;
        }
        ++run;
        ++filedCount;
    }
    starts[runCell] += run;
    m_Reach = reach * 0.5f;
    m_BuiltReach = m_Reach;
    m_DriftAllowance = m_CellSize * DriftInCells;
    // The fit is judged from an even sample of the centres: it only steers the layout (a centre off
    // the grid goes to an edge cell), so every shape need not be read again.
    m_Refit = !StillFits(CentresOf(shapes, std::max<std::size_t>(1, count / SpreadSamples)));
    // Running sums make each start the end of its cell; filing backwards walks them back to the start.
    for (std::size_t cell = 1; cell <= cellCount; ++cell) {
        starts[cell] += starts[cell - 1];
    }
    m_Entries.resize(filedCount);
    m_EntryCentres.resize(filedCount);
    std::uint32_t* entries = m_Entries.data();
    Vector2* entryCentres = m_EntryCentres.data();
    for (std::size_t i = count; i-- > 0;) {
        if (cells[i] != NotFiled) {
            const std::uint32_t entry = --starts[cells[i]];
            entries[entry] = slots[i];
            entryCentres[entry] = centres[i];
        }
    }
    if (m_KeepBoxes) {
        m_EntryBoxes.resize(filedCount);
        for (std::size_t i = 0; i < filedCount; ++i) {
            m_EntryBoxes[i] = placed[entries[i]].Box;
        }
    }
}

}  // namespace engine
