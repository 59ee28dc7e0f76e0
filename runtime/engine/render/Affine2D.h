// A 2D affine map (two axes and an origin): how renderers place their object-space geometry in the
// world. Built from an object's world matrix, dropping z.
#pragma once

#include <cmath>

#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/math/Vector2.h"

namespace engine {

struct Affine2D {
    Vector2 xAxis{1.0f, 0.0f};  // where (1, 0) of object space goes, relative to the origin
    Vector2 yAxis{0.0f, 1.0f};
    Vector2 origin;             // where (0, 0) goes

    constexpr Vector2 Apply(Vector2 p) const { return origin + xAxis * p.x + yAxis * p.y; }

    static constexpr Affine2D Identity() { return {}; }
    // Scale, then rotate (degrees, counter-clockwise), then move.
    static Affine2D FromTRS(Vector2 position, float rotationDegrees, Vector2 scale) {
        const float radians = rotationDegrees * Mathf::Deg2Rad;
        const float c = std::cos(radians);
        const float s = std::sin(radians);
        return {Vector2{c, s} * scale.x, Vector2{-s, c} * scale.y, position};
    }
};

}  // namespace engine
