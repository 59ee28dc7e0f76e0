// The exact circle/box overlap tests (separating axes for two boxes), run for every candidate pair of a
// step and every query, and poses from degrees.
#include "runtime/engine/physics/TriggerGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// The point expressed in the box's own axes, relative to its centre.
Vector2 ToBoxLocal(const WorldShape& box, Vector2 point) {
    const Vector2 d = point - box.Center;
    return {d.x * box.AxisX.x + d.y * box.AxisX.y, -d.x * box.AxisX.y + d.y * box.AxisX.x};
}

bool BoxOverlapsCircle(const WorldShape& box, Vector2 center, float radius) {
    const Vector2 local = ToBoxLocal(box, center);
    const Vector2 nearest{std::clamp(local.x, -box.HalfExtents.x, box.HalfExtents.x),
                          std::clamp(local.y, -box.HalfExtents.y, box.HalfExtents.y)};
    return (local - nearest).SqrMagnitude() <= radius * radius;
}

// Half the length of the box's shadow on a unit axis.
float ProjectedRadius(const WorldShape& box, Vector2 axis) {
    const Vector2 axisY{-box.AxisX.y, box.AxisX.x};
    return box.HalfExtents.x * std::abs(Vector2::Dot(box.AxisX, axis)) +
           box.HalfExtents.y * std::abs(Vector2::Dot(axisY, axis));
}

bool BoxesOverlap(const WorldShape& a, const WorldShape& b) {
    const Vector2 d = b.Center - a.Center;
    const Vector2 axes[4] = {a.AxisX, {-a.AxisX.y, a.AxisX.x}, b.AxisX, {-b.AxisX.y, b.AxisX.x}};
    for (const Vector2 axis : axes) {
        if (std::abs(Vector2::Dot(d, axis)) > ProjectedRadius(a, axis) + ProjectedRadius(b, axis)) {
            return false;
        }
    }
    return true;
}

}  // namespace

TriggerPose TriggerPose::FromDegrees(Vector2 position, float degrees, Vector2 scale) {
    const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
    return {position, {std::cos(radians), std::sin(radians)}, scale};
}

bool ShapesWithBoxOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.Type == TriggerShapeType::Circle) {
        return ShapeOverlapsCircle(b, a.Center, a.Radius);
    }
    if (b.Type == TriggerShapeType::Circle) {
        return BoxOverlapsCircle(a, b.Center, b.Radius);
    }
    return BoxesOverlap(a, b);
}

bool ShapeOverlapsCircle(const WorldShape& shape, Vector2 center, float radius) {
    if (shape.Type == TriggerShapeType::Box) {
        return BoxOverlapsCircle(shape, center, radius);
    }
    const float reach = shape.Radius + radius;
    return (shape.Center - center).SqrMagnitude() <= reach * reach;
}

}  // namespace engine
