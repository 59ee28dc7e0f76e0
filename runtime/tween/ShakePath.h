// The path of a shake: a zig-zag of offsets drawn once when the shake is made, walked from zero
// through each offset and back to zero. Internal to the tween module.
#pragma once

#include <vector>

#include "runtime/engine/math/Vector3.h"
#include "runtime/tween/TweenTypes.h"

namespace tween::detail {

// Fills `points` (cleared first, capacity kept) with max(1, vibrato x duration) offsets. Each swing
// heads back the way the last one came, turned by up to `randomness` degrees (in the x-y plane; z
// alternates sides), scaled per axis by the strength and, with fadeOut, shrinking linearly.
// Directions come from engine::Random, so a seeded run shakes the same way every time.
void MakeShakePoints(const ShakeSettings& settings, float duration, std::vector<engine::Vector3>& points);

// The offset at `progress` (0..1) along the path; zero at both ends.
engine::Vector3 ShakeOffset(const std::vector<engine::Vector3>& points, float progress);

}  // namespace tween::detail
