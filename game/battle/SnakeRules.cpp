// Length, size, turn and multiplier rules of the snakes.
#include "game/battle/SnakeRules.h"

#include <algorithm>
#include <cmath>

namespace qk::main::SnakeRules {

int BodyLengthForScore(float score) {
    const double s = score;
    int n = 0;
    if (s < 14.0)
        n = 11;
    else if (s < 100.0)
        n = static_cast<int>(std::log(s) * 13.207 - 8.977);
    else if (s < 1000.0)
        n = static_cast<int>(19.509 * std::pow(s, 0.2065)) + 1;
    else
        n = static_cast<int>(20.266 * std::pow(s, 0.2)) + 2;
    return std::min(n, MaxBodySegments + 2) - 2;
}

float ScaleForScore(float score) {
    return (std::sqrt(std::clamp(score * 0.000002f, 0.0f, 1.0f)) * 3.0f + 1.0f) * BaseScale;
}

int FoodSamplingLevel(float scale) {
    // Halves to even, whatever the process's rounding mode.
    const double level = static_cast<double>(scale) / BaseScale;
    const double down = std::floor(level);
    const double fraction = level - down;
    const int whole = static_cast<int>(down);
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

engine::Quaternion TurnToward(const engine::Quaternion& current, float directionX, float directionY,
                              float turnSpeed, float deltaSeconds, bool immediate) {
    const engine::Quaternion target = FacingRotation(directionX, directionY);
    if (immediate) return target;
    const float angle = engine::Quaternion::Angle(current, target);
    if (angle == 0.0f) return current;
    return engine::Quaternion::Slerp(current, target, std::min(1.0f, turnSpeed * 60.0f * deltaSeconds / angle));
}

float PlayerScoreMultiplier(bool multiScore, bool timeLimitMode) {
    const float m = (multiScore ? 5.0f : 0.0f) + (timeLimitMode ? 2.0f : 0.0f);
    return std::max(1.0f, m);
}

}  // namespace qk::main::SnakeRules
