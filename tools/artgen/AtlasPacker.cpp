// Shelf packing: the width is the smallest power of two that holds the widest sprite and about the
// square root of the total area; rows fill left to right, tallest sprites first.
#include "tools/artgen/AtlasPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace artgen {

Packing Pack(const std::vector<PackedSize>& sizes, int padding) {
    Packing packing;
    packing.positions.resize(sizes.size());
    std::vector<std::size_t> order(sizes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return sizes[a].height != sizes[b].height ? sizes[a].height > sizes[b].height : sizes[a].width > sizes[b].width;
    });
    double area = 0.0;
    int widest = 0;
    for (const PackedSize& s : sizes) {
        area += static_cast<double>(s.width + padding) * (s.height + padding);
        widest = std::max(widest, s.width + 2 * padding);
    }
    int width = 64;
    while (width < widest || width < std::sqrt(area * 1.1)) width *= 2;

    int x = padding, y = padding, rowHeight = 0;
    for (const std::size_t i : order) {
        if (x + sizes[i].width + padding > width) {
            x = padding;
            y += rowHeight + padding;
            rowHeight = 0;
        }
        packing.positions[i] = {x, y};
        x += sizes[i].width + padding;
        rowHeight = std::max(rowHeight, sizes[i].height);
    }
    packing.picture = {width, y + rowHeight + padding};
    return packing;
}

}  // namespace artgen
