// The easing formulas. In-curves are written once; the out and in-out forms are built from them by
// mirroring, so that each family's three curves cannot drift apart.
#include "runtime/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace tween {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

enum class Family : std::uint8_t { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
enum class Form : std::uint8_t { In, Out, InOut };

float BounceOut(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float ElasticIn(float t, float amplitude, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float a = amplitude < 1.0f ? 1.0f : amplitude;
    // The phase shift that makes the curve start at 0 for this amplitude.
    const float shift = period / (2.0f * kPi) * std::asin(1.0f / a);
    const float u = t - 1.0f;
    return -(a * std::exp2(10.0f * u) * std::sin((u - shift) * 2.0f * kPi / period));
}

// The in-curve of a family, on [0, 1].
float In(Family family, float t, const EaseShape& shape, float period) {
    switch (family) {
        case Family::Sine: return 1.0f - std::cos(t * kPi * 0.5f);
        case Family::Quad: return t * t;
        case Family::Cubic: return t * t * t;
        case Family::Quart: return t * t * t * t;
        case Family::Quint: return t * t * t * t * t;
        case Family::Expo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Family::Circ: return 1.0f - std::sqrt(1.0f - t * t);
        case Family::Back: return t * t * ((shape.overshoot + 1.0f) * t - shape.overshoot);
        case Family::Elastic: return ElasticIn(t, shape.amplitude, period);
        case Family::Bounce: return 1.0f - BounceOut(1.0f - t);
    }
    return t;
}

float Apply(Family family, Form form, float t, const EaseShape& shape) {
    const float defaultPeriod = form == Form::InOut ? 0.45f : 0.3f;
    const float period = shape.period > 0.0f ? shape.period : defaultPeriod;
    EaseShape adjusted = shape;
    // The classic in-out back curve swings as far as the one-sided ones, which needs a larger factor.
    if (family == Family::Back && form == Form::InOut) adjusted.overshoot *= 1.525f;
    switch (form) {
        case Form::In: return In(family, t, adjusted, period);
        case Form::Out: return 1.0f - In(family, 1.0f - t, adjusted, period);
        case Form::InOut:
            return t < 0.5f ? 0.5f * In(family, 2.0f * t, adjusted, period)
                            : 1.0f - 0.5f * In(family, 2.0f - 2.0f * t, adjusted, period);
    }
    return t;
}

}  // namespace

float Evaluate(Ease ease, float progress, const EaseShape& shape) {
    // Exact ends whatever the formula's rounding: a finished tween lands exactly on its end value.
    if (!(progress > 0.0f)) return 0.0f;
    if (progress >= 1.0f) return 1.0f;
    if (ease == Ease::Linear) return progress;
    const int index = static_cast<int>(ease) - static_cast<int>(Ease::InSine);
    return Apply(static_cast<Family>(index / 3), static_cast<Form>(index % 3), progress, shape);
}

}  // namespace tween
