// The formulas every snake shares: wanted length and size from the score, the head's turn toward a
// direction, the plane rotation that faces a direction, and the player's score multiplier.
#pragma once

#include "runtime/engine/math/Quaternion.h"

namespace qk::main::SnakeRules {

inline constexpr float BaseScale = 54.0f;    // M_Scale of a snake at score 0
inline constexpr int MaxBodySegments = 148;  // the longest body, from a score of 20 772

// Segments a snake of that score wants: 9 below 14, then a stepwise curve up to MaxBodySegments.
int BodyLengthForScore(float score);
// M_Scale for that score: 54 at 0, rising with the square root of the score to 216 from 500 000.
float ScaleForScore(float score);

// How densely a dead snake's body turns into food: M_Scale / 54 rounded to the nearest whole number,
// halves to even (1 to 4 for the scales a snake takes).
int FoodSamplingLevel(float scale);
// Whether segment `index` (0 next to the head) is one of the food samples at that level: level 1 every
// fourth segment, 2 every third, 3 every second, any other level every segment.
bool IsFoodSample(int index, int level);

// The rotation about z whose up axis points along (x, y); the identity for the zero vector.
engine::Quaternion FacingRotation(float x, float y);
// FacingRotation of directions (x[k], y[k]) into out[k] for k below count, the same quaternions bit for
// bit: the same single-precision operations, four directions at a time, so that their square roots
// and divisions overlap instead of waiting on each other.
void FacingRotations(const float* x, const float* y, int count, engine::Quaternion* out);

// One frame of the turn rule: from `current` toward the facing of `direction`, by at most
// turnSpeed x 60 x deltaSeconds degrees (turnSpeed is degrees per 1/60 s), never past the target.
// Immediate turns all the way. Targets closer than about 0.16 degrees cause no turn.
engine::Quaternion TurnToward(const engine::Quaternion& current, float directionX, float directionY,
                              float turnSpeed, float deltaSeconds, bool immediate);

// The player's gain factor: x5 while score x5 runs, +2 in the time-limit mode, at least 1.
float PlayerScoreMultiplier(bool multiScore, bool timeLimitMode);

}  // namespace qk::main::SnakeRules
