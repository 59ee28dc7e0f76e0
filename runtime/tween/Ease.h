// Easing curves: how a tween's progress (0 at the start, 1 at the end) maps onto how far its value
// has travelled. Pure functions; every curve gives exactly 0 at 0 and exactly 1 at 1.
#pragma once

#include <cstdint>
#include <functional>

namespace tween {

enum class Ease : std::uint8_t {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
inline constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

// Shape of the back and elastic curves; the other curves ignore it.
struct EaseShape {
    float overshoot = 1.70158f;  // back: how far past the ends it swings (1.70158 is about 10 %)
    float amplitude = 1.0f;      // elastic: height of the swings, at least 1
    float period = 0.0f;         // elastic: length of one swing in progress units; 0 = 0.3 (0.45 for in-out)
};

// A hand-made curve: progress in [0, 1] -> eased progress; should map 0 to 0 and 1 to 1.
using EaseCurve = std::function<float(float)>;

// `progress` outside [0, 1] is clamped.
float Evaluate(Ease ease, float progress, const EaseShape& shape = {});

}  // namespace tween
