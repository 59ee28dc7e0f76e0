// Length, angle and damping algorithms written once for float, Vector2 and Vector3, so that the
// scalar and vector forms cannot drift apart. Self-contained: Mathf.h and the vectors include it.
#pragma once

#include <cmath>
#include <numbers>

namespace engine::detail {

// Scalars take part as one-dimensional vectors.
inline float Dot(float a, float b) { return a * b; }
inline float SqrMagnitude(float v) { return v * v; }
template <class V>
float Dot(V a, V b) { return V::Dot(a, b); }
template <class V>
float SqrMagnitude(V v) { return v.SqrMagnitude(); }

// Unsigned angle between two directions in degrees, [0, 180]; 0 if either is (near) zero.
template <class V>
float AngleDegrees(V from, V to) {
    const float denominator = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
    if (denominator < 1e-15f) return 0.0f;
    const float cosine = std::fmax(-1.0f, std::fmin(1.0f, Dot(from, to) / denominator));
    return std::acos(cosine) * (180.0f / std::numbers::pi_v<float>);
}

template <class V>
V ClampMagnitude(V v, float maxLength) {
    const float sqr = SqrMagnitude(v);
    return sqr > maxLength * maxLength ? v * (maxLength / std::sqrt(sqr)) : v;
}

// Lands exactly on target when within reach; a negative maxDistanceDelta moves away.
template <class V>
V MoveTowards(V current, V target, float maxDistanceDelta) {
    const V gap = target - current;
    const float sqr = SqrMagnitude(gap);
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) return target;
    return current + gap * (maxDistanceDelta / std::sqrt(sqr));
}

// Critically damped spring toward target (the fitted e^-x form). smoothTime: about the time to
// arrive (s, at least 1e-4); maxSpeed caps the speed (units/s, on the vector's length);
// velocity is the caller's state between calls. The output never passes the target.
template <class V>
V SmoothDamp(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = std::fmax(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    const V temp = (velocity + change * omega) * deltaTime;
    velocity = (velocity - temp * omega) * decay;
    V output = (current - change) + (change + temp) * decay;
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = V{};
    }
    return output;
}

}  // namespace engine::detail
