// Scalar maths helpers with the engine's semantics (angles in degrees, Sign(0) = 1, rounding half to
// even), used by gameplay code ported from the engine's conventions. Pure functions, header only.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <numbers>

#include "runtime/engine/math/GenericMath.h"

namespace engine {

struct Mathf {
    static constexpr float PI = std::numbers::pi_v<float>;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float (a denormal), as the engine's Epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b, clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // Moves current toward target by at most maxDelta (a negative maxDelta moves away).
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        const float gap = target - current;
        if ((gap < 0.0f ? -gap : gap) <= maxDelta) return target;
        return current + Sign(gap) * maxDelta;
    }

    // Equal within a relative tolerance of 1e-6, or eight times the smallest float near zero.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    // Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
    static double RoundHalfToEven(double value) {
        const double floor = std::floor(value);
        const double fraction = value - floor;
        if (fraction > 0.5) return floor + 1.0;
        if (fraction < 0.5) return floor;
        return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
    }
    static float Round(float value) { return static_cast<float>(RoundHalfToEven(value)); }
    // The int conversions saturate at the int range; NaN gives 0.
    static int RoundToInt(double value) { return SaturateToInt(RoundHalfToEven(value)); }
    static int FloorToInt(double value) { return SaturateToInt(std::floor(value)); }
    static int CeilToInt(double value) { return SaturateToInt(std::ceil(value)); }

    // t wrapped into [0, length).
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    // t bounced between 0 and length.
    static float PingPong(float t, float length) {
        return length - std::fabs(Repeat(t, length * 2.0f) - length);
    }

    // Shortest signed difference target - current in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) delta -= 360.0f;
        return delta;
    }
    // Lerp along the shorter way round; t clamped to [0, 1].
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    // MoveTowards along the shorter way round; lands exactly on target (not target + 360k).
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    // Critically damped follow of target: smoothTime about the time to arrive (s), maxSpeed caps
    // the speed (units/s, Infinity for none), velocity is the caller's state between calls.
    // Never overshoots the target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
        return detail::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }

private:
    static int SaturateToInt(double value) {
        if (std::isnan(value)) return 0;
        if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
        if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
        return static_cast<int>(value);
    }
};

}  // namespace engine
