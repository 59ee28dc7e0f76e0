// Drawing and walking a shake's zig-zag path.
#include "runtime/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/math/Random.h"

namespace tween::detail {

// The heading accumulates from swing to swing and is never wrapped, which cos and sin do not mind.
void MakeShakePoints(const ShakeSettings& settings, float duration, std::vector<engine::Vector3>& points) {
    points.clear();
    // Rounded to nearest, halves up: vibrato 10 over 0.25 s gives 2.5, so 3 swings. The minimum of
    // 1 also keeps the fade's divisor above zero.
    const int count = std::max(1, static_cast<int>(std::lround(static_cast<double>(settings.vibrato) * duration)));
    const float randomness = engine::Mathf::Clamp(settings.randomness, 0.0f, 180.0f);
    float angle = engine::Random::Range(0.0f, 360.0f);
    for (int i = 0; i < count; ++i) {
        if (i > 0) angle += 180.0f + engine::Random::Range(-randomness, randomness);
        // With 4 swings the factors are 1, 0.75, 0.5 and 0.25; the last never reaches 0, as
        // ShakeOffset adds the final leg home.
        const float fade = settings.fadeOut ? static_cast<float>(count - i) / static_cast<float>(count) : 1.0f;
        const float radians = angle * engine::Mathf::Deg2Rad;
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        points.push_back(engine::Vector3(std::cos(radians) * settings.strength.x, std::sin(radians) * settings.strength.y,
                                         side * settings.strength.z) *
                         fade);
    }
}

engine::Vector3 ShakeOffset(const std::vector<engine::Vector3>& points, float progress) {
    // The negated test also sends a NaN progress to zero.
    if (points.empty() || !(progress > 0.0f) || progress >= 1.0f) return engine::Vector3::Zero();
    // Segments: zero -> points[0] -> ... -> points[n - 1] -> zero.
    const int segments = static_cast<int>(points.size()) + 1;
    // With 3 points there are 4 segments: progress 0.625 gives position 2.5, halfway from
    // points[1] to points[2].
    const float position = progress * static_cast<float>(segments);
    // Just below 1 the product can round up to `segments`, and at(segment + 1) would then read
    // past the points.
    const int segment = std::min(static_cast<int>(position), segments - 1);
    const float t = position - static_cast<float>(segment);
    const auto at = [&](int k) { return k == 0 || k == segments ? engine::Vector3::Zero() : points[k - 1]; };
    const engine::Vector3 from = at(segment);
    return from + (at(segment + 1) - from) * t;
}

}  // namespace tween::detail
