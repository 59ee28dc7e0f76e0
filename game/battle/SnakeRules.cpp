// Length, size, turn and multiplier rules of the snakes.
#include "game/battle/SnakeRules.h"

#include <algorithm>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace qk::main::SnakeRules {

// Holds stateless formulas that turn a score into body length and size, pick the segments that
// become food, and turn a head toward a direction. FoodSamplingLevel works on a size such as
// ScaleForScore gives, and its answer is the level IsFoodSample expects. TurnToward gets its
// target from FacingRotation. FacingRotations must match FacingRotation, so a change to one needs
// the same change in the other.
int BodyLengthForScore(float score) {
    const double s = score;
    int n = 0;
    // The curves meet at their borders: just under and at 100 both give 49 segments, just under
    // and at 1000 both give 80. At 14 the length jumps from 9 to 23.
    if (s < 14.0)
        n = 11;
    else if (s < 100.0)
        n = static_cast<int>(std::log(s) * 13.207 - 8.977);
    else if (s < 1000.0)
        n = static_cast<int>(19.509 * std::pow(s, 0.2065)) + 1;
    else
        n = static_cast<int>(20.266 * std::pow(s, 0.2)) + 2;
    // n runs 2 above the segment count, so the cap is raised by 2 as well and the result never
    // passes 148.
    return std::min(n, MaxBodySegments + 2) - 2;
}

float ScaleForScore(float score) {
    // The clamp keeps negative scores out of the square root and caps the growth. A clamped value
    // of 0.25 gives 0.5 x 3 + 1 = 2.5, so a scale of 135.
    return (std::sqrt(std::clamp(score * 0.000002f, 0.0f, 1.0f)) * 3.0f + 1.0f) * BaseScale;
}

int FoodSamplingLevel(float scale) {
    // Halves to even, whatever the process's rounding mode.
    const double level = static_cast<double>(scale) / BaseScale;
    const double down = std::floor(level);
    const double fraction = level - down;
    const int whole = static_cast<int>(down);
    // A scale of 81 is level 1.5 and goes up to 2; 135 is level 2.5 and goes down to 2.
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0)) return whole + 1;
    return whole;
}

bool IsFoodSample(int index, int level) {
    switch (level) {
        case 1: return index % 4 == 0;
        case 2: return index % 3 == 0;
        case 3: return index % 2 == 0;
        default: return true;
    }
}

engine::Quaternion FacingRotation(float x, float y) {
    const float length = std::sqrt(x * x + y * y);
    if (length <= 0.0f) return engine::Quaternion::Identity();
    // Half-angle form of the turn from the up axis (0, 1) to the unit direction: w = 1 + cos, z = sin.
    const float w = 1.0f + y / length;
    const float z = -x / length;
    const float norm = std::sqrt(w * w + z * z);
    if (norm < 1e-6f) return {0.0f, 0.0f, 1.0f, 0.0f};  // straight down: half a turn
    return {0.0f, 0.0f, z / norm, w / norm};
}

void FacingRotations(const float* x, const float* y, int count, engine::Quaternion* out) {
    int k = 0;
#if defined(__SSE2__)
    // FacingRotation lane by lane; its two early answers are chosen by mask, in the same order.
    const __m128 zero = _mm_setzero_ps();
    const __m128 one = _mm_set1_ps(1.0f);
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 halfTurnBelow = _mm_set1_ps(1e-6f);
    for (; k + 4 <= count; k += 4) {
        const __m128 vx = _mm_loadu_ps(x + k);
        const __m128 vy = _mm_loadu_ps(y + k);
        const __m128 length = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(vx, vx), _mm_mul_ps(vy, vy)));
        const __m128 w = _mm_add_ps(one, _mm_div_ps(vy, length));
        const __m128 z = _mm_div_ps(_mm_xor_ps(vx, sign), length);
        const __m128 norm = _mm_sqrt_ps(_mm_add_ps(_mm_mul_ps(w, w), _mm_mul_ps(z, z)));
        // Lanes of zero length have divided 0 by 0 above; this mask keeps those NaNs out of the
        // result.
        const __m128 still = _mm_cmple_ps(length, zero);          // the identity: z 0, w 1
        const __m128 halfTurn = _mm_cmplt_ps(norm, halfTurnBelow);  // straight down: z 1, w 0
        const __m128 special = _mm_or_ps(still, halfTurn);
        const __m128 specialZ = _mm_andnot_ps(still, one);
        const __m128 specialW = _mm_and_ps(still, one);
        const __m128 qz = _mm_or_ps(_mm_and_ps(special, specialZ), _mm_andnot_ps(special, _mm_div_ps(z, norm)));
        const __m128 qw = _mm_or_ps(_mm_and_ps(special, specialW), _mm_andnot_ps(special, _mm_div_ps(w, norm)));
        alignas(16) float zs[4];
        alignas(16) float ws[4];
        _mm_store_ps(zs, qz);
        _mm_store_ps(ws, qw);
        for (int lane = 0; lane < 4; ++lane) out[k + lane] = {0.0f, 0.0f, zs[lane], ws[lane]};
    }
#endif
    // Takes the last 0 to 3 directions, or all of them without SSE2.
    for (; k < count; ++k) out[k] = FacingRotation(x[k], y[k]);
}

engine::Quaternion TurnToward(const engine::Quaternion& current, float directionX, float directionY,
                              float turnSpeed, float deltaSeconds, bool immediate) {
    const engine::Quaternion target = FacingRotation(directionX, directionY);
    if (immediate) return target;
    const float angle = engine::Quaternion::Angle(current, target);
    // Also keeps the division below from dividing by zero.
    if (angle == 0.0f) return current;
    // The allowed degrees as a share of the angle: at turnSpeed 3 and 1/60 s, 3 of 90 degrees is
    // 1/30 of the way, while 3 of 2 degrees is cut to 1.
    return engine::Quaternion::Slerp(current, target, std::min(1.0f, turnSpeed * 60.0f * deltaSeconds / angle));
}

float PlayerScoreMultiplier(bool multiScore, bool timeLimitMode) {
    // The two bonuses add up, so both together give 7; with neither, the 0 is raised to 1 below.
    const float m = (multiScore ? 5.0f : 0.0f) + (timeLimitMode ? 2.0f : 0.0f);
    return std::max(1.0f, m);
}

}  // namespace qk::main::SnakeRules
