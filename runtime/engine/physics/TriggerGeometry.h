// A trigger shape placed in the world (centre, radius or turned half extents), its bounding box and
// the exact overlap tests. Shapes are closed: touching outlines count as overlapping.
#pragma once

#include <algorithm>
#include <cmath>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/physics/TriggerShapeDef.h"

namespace engine {

struct Aabb {
    Vector2 Min;
    Vector2 Max;

    // Closed boxes: shared edges overlap, as the exact tests below do. All four compared at once,
    // without branches: the grid tests whole runs of boxes.
    bool Overlaps(const Aabb& o) const {
        return bool(int(Min.x <= o.Max.x) & int(o.Min.x <= Max.x) & int(Min.y <= o.Max.y) &
                    int(o.Min.y <= Max.y));
    }
};

struct WorldShape {
    TriggerShapeType Type = TriggerShapeType::Circle;
    Vector2 Center;
    float Radius = 0.0f;        // circles, world units
    Vector2 HalfExtents;        // boxes, world units along the box's own axes
    Vector2 AxisX{1.0f, 0.0f};  // boxes: the local x axis in the world (cos, sin of the rotation)
};

// Inline, and written in place: every moved shape goes through these at every step.
inline void PlaceShape(const TriggerOutline& outline, const TriggerPose& pose, WorldShape& shape) {
    shape.Type = outline.Type;
    shape.AxisX = pose.Right;
    shape.Center = pose.Position;
    if (outline.Offset != Vector2::Zero()) {
        const Vector2 offset = Vector2::Scale(outline.Offset, pose.Scale);
        shape.Center += {offset.x * pose.Right.x - offset.y * pose.Right.y,
                         offset.x * pose.Right.y + offset.y * pose.Right.x};
    }
    const float scaleX = std::abs(pose.Scale.x);
    const float scaleY = std::abs(pose.Scale.y);
    if (outline.Type == TriggerShapeType::Circle) {
        shape.Radius = std::abs(outline.Radius) * std::max(scaleX, scaleY);
        shape.HalfExtents = {};
    } else {
        shape.Radius = 0.0f;
        shape.HalfExtents = {std::abs(outline.Size.x) * scaleX * 0.5f,
                             std::abs(outline.Size.y) * scaleY * 0.5f};
    }
}

inline Aabb BoundsOf(const WorldShape& shape) {
    Vector2 reach{shape.Radius, shape.Radius};
    if (shape.Type == TriggerShapeType::Box) {
        const float c = std::abs(shape.AxisX.x);
        const float s = std::abs(shape.AxisX.y);
        reach = {shape.HalfExtents.x * c + shape.HalfExtents.y * s,
                 shape.HalfExtents.x * s + shape.HalfExtents.y * c};
    }
    return {shape.Center - reach, shape.Center + reach};
}

bool ShapesWithBoxOverlap(const WorldShape& a, const WorldShape& b);

// Two circles, the common case of a step, inline; the rest out of line.
inline bool ShapesOverlap(const WorldShape& a, const WorldShape& b) {
    if (a.Type == TriggerShapeType::Circle && b.Type == TriggerShapeType::Circle) {
        const float reach = a.Radius + b.Radius;
        return (a.Center - b.Center).SqrMagnitude() <= reach * reach;
    }
    return ShapesWithBoxOverlap(a, b);
}
bool ShapeOverlapsCircle(const WorldShape& shape, Vector2 center, float radius);

}  // namespace engine
