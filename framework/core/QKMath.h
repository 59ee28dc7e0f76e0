// Random numbers of the framework, all drawn from the engine's one seedable source, so that a seeded
// run draws the same: integer and float ranges, and the pick of an index by weights.
#pragma once

#include <span>

namespace qk {

struct QKMath {
    // Returned by WeightRandom when no weight is positive.
    static constexpr int NoWeight = -1;

    // Uniform in [iMin, iMax); iMin when iMax <= iMin.
    static int RandomRange(int iMin, int iMax);
    // Uniform in [0, iMax], both ends included.
    static float RandomFloatRange(float iMax);
    // An index drawn with probability weight / total: r is drawn from [0, total) and the index is the
    // one at which the running sum of the weights first exceeds r, so an index of weight 0 (or
    // below, which counts as 0) is never drawn. NoWeight when no weight is positive; callers must
    // handle it. Allocates nothing.
    static int WeightRandom(std::span<const float> list);
};

}  // namespace qk
