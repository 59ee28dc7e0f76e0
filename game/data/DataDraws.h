// The random draws the game makes over table data (a weighted AI type or wheel slot, a uniform name,
// food or animation), guarded so that a thin table gives "nothing drawn" instead of a bad index.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace qk::main {

// Draws through engine::Random, the game's one seedable source. Main thread only.
class DataDraws {
public:
    // A random integer from 0 to the sum of the weights minus 1, and the index of the first weight
    // whose running sum exceeds it. Negative weights count as 0. -1 when the weights sum to 0 or less
    // (or past the 32-bit range), or there are none.
    static int WeightedIndex(std::span<const int> weights);
    // Uniform in [0, count); -1 when count is 0.
    static int UniformIndex(std::size_t count);

    // The row drawn by weight (weightOf(row) gives its weight), or null as WeightedIndex gives -1.
    template <class Row, class WeightOf>
    static const Row* WeightedRow(const std::vector<const Row*>& rows, WeightOf weightOf) {
        std::vector<int> weights;
        weights.reserve(rows.size());
        for (const Row* row : rows) weights.push_back(weightOf(*row));
        const int index = WeightedIndex(weights);
        return index < 0 ? nullptr : rows[static_cast<std::size_t>(index)];
    }
    // A uniformly drawn item, or null when there are none.
    template <class Item>
    static const Item* UniformItem(const std::vector<Item>& items) {
        const int index = UniformIndex(items.size());
        return index < 0 ? nullptr : &items[static_cast<std::size_t>(index)];
    }
};

}  // namespace qk::main
