// The framework's random draws over engine::Random.
#include "framework/core/QKMath.h"

#include "runtime/engine/math/Random.h"

namespace qk {

int QKMath::RandomRange(int iMin, int iMax) { return engine::Random::Range(iMin, iMax); }

float QKMath::RandomFloatRange(float iMax) { return engine::Random::Range(0.0f, iMax); }

int QKMath::WeightRandom(std::span<const float> list) {
    double total = 0.0;
    int lastPositive = NoWeight;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] > 0.0f) {
            total += list[i];
            lastPositive = static_cast<int>(i);
        }
    }
    if (lastPositive == NoWeight) return NoWeight;
    // Value() is below 1, so r is below total; the sums are kept in double so that rounding cannot
    // carry r past the last positive weight (which is still the answer should it ever).
    double r = static_cast<double>(engine::Random::Value()) * total;
    for (int i = 0; i < lastPositive; ++i) {
        if (list[static_cast<std::size_t>(i)] <= 0.0f) continue;
        r -= list[static_cast<std::size_t>(i)];
        if (r < 0.0) return i;
    }
    return lastPositive;
}

}  // namespace qk
