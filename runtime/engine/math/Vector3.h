// 3D vector of floats: transform positions, scales and Euler angles (degrees).
// Converts to and from Vector2 by dropping or zeroing z.
#pragma once

#include <cmath>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/GenericMath.h"

namespace engine {

// Carries three floats by value and supplies the arithmetic that rotations and movement build on.
// Products, lengths and the cross product are computed here, while angles, length clamping,
// stepping and damping go to the templates in detail, which call back into Dot and SqrMagnitude,
// so z counts in every length. Nothing is stored between calls; damping keeps its state in the
// caller's velocity.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: implicit like the engine's
    // Being implicit, this drops z silently: with a Vector2 on the left, v2 + v3 picks the Vector2
    // operator and yields a Vector2, while v3 + v2 stays three-dimensional.
    constexpr operator Vector2() const { return {x, y}; }       // NOLINT

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vector3&) const = default;

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    Vector3 Normalized() const {
        const float m = Magnitude();
        // Short vectors become exactly zero rather than noisy directions; Quaternion::LookRotation
        // and FromToRotation compare against Zero() to detect them.
        return m > 1e-5f ? Vector3{x / m, y / m, z / m} : Vector3{};
    }

    static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, since swapping a and b negates the result. Cross(Right(), Up()) is Forward(),
    // and Cross(Up(), Forward()) is Right().
    static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }
    static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }

    // Unsigned angle in degrees, [0, 180]; 0 if either is (near) zero.
    static float Angle(Vector3 from, Vector3 to) { return detail::AngleDegrees(from, to); }
    static Vector3 ClampMagnitude(Vector3 v, float maxLength) { return detail::ClampMagnitude(v, maxLength); }
    // Moves by at most maxDistanceDelta and lands exactly on target.
    static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
        // From the origin to (3, 4, 0) with a delta of 2, the gap is scaled by 2/5, giving (1.2,
        // 1.6, 0).
        return detail::MoveTowards(current, target, maxDistanceDelta);
    }
    // Critically damped follow (see Mathf::SmoothDamp); the speed cap is on the vector's length.
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float deltaTime) {
        // Pass the same velocity variable on each call; it is rewritten, and zeroed when the step
        // would pass the target.
        return detail::SmoothDamp(current, target, velocity, smoothTime, maxSpeed, deltaTime);
    }
};

// Without this overload, 2.0f * v would convert v to Vector2 and lose z.
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine
