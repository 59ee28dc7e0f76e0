// A 2D affine map (two axes and an origin): how renderers place their object-space geometry in the
// world. Built from an object's world matrix, dropping z.
#pragma once

#include <cmath>

#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/math/Rect.h"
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

// An axis-aligned box kept by its corners (a Rect's size would round the far corner on the way).
struct Box2D {
    Vector2 min;
    Vector2 max;
};

// The world rectangle that holds `box` placed by `toWorld`, from its four corners.
inline Rect WorldRectOf(const Box2D& box, const Affine2D& toWorld) {
    const Vector2 corners[4] = {toWorld.Apply(box.min), toWorld.Apply({box.max.x, box.min.y}), toWorld.Apply(box.max),
                                toWorld.Apply({box.min.x, box.max.y})};
    Vector2 min = corners[0];
    Vector2 max = corners[0];
    for (const Vector2& corner : corners) {
        min = Vector2::Min(min, corner);
        max = Vector2::Max(max, corner);
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

}  // namespace engine
