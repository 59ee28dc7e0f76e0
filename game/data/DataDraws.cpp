// Guarded draws over table data. The weight sum is taken in 64 bits so that no row can overflow it;
// the draw itself is the engine's integer Range over [0, sum).
#include "game/data/DataDraws.h"

#include <cstdint>
#include <limits>

#include "runtime/engine/math/Random.h"

namespace qk::main {

int DataDraws::WeightedIndex(std::span<const int> weights) {
    std::int64_t sum = 0;
    for (const int weight : weights) sum += weight > 0 ? weight : 0;
    if (sum <= 0 || sum > std::numeric_limits<int>::max()) return -1;
    const int drawn = engine::Random::Range(0, static_cast<int>(sum));
    std::int64_t running = 0;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        running += weights[i] > 0 ? weights[i] : 0;
        if (running > drawn) return static_cast<int>(i);
    }
    return -1;  // not reached: the running sum ends at sum, above every draw
}

int DataDraws::UniformIndex(std::size_t count) {
    if (count == 0) return -1;
    const int limit = count > static_cast<std::size_t>(std::numeric_limits<int>::max())
                          ? std::numeric_limits<int>::max()
                          : static_cast<int>(count);
    return engine::Random::Range(0, limit);
}

}  // namespace qk::main
