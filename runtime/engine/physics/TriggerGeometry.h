// A trigger shape placed in the world (centre, radius or turned half extents), its bounding box and
// the exact overlap tests. Shapes are closed: touching outlines count as overlapping.
#pragma once

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/physics/TriggerShapeDef.h"

namespace engine {

struct Aabb {
    Vector2 Min;
    Vector2 Max;

    // Closed boxes: shared edges overlap, as the exact tests below do.
    bool Overlaps(const Aabb& o) const {
        return Min.x <= o.Max.x && o.Min.x <= Max.x && Min.y <= o.Max.y && o.Min.y <= Max.y;
    }
};

struct WorldShape {
    TriggerShapeType Type = TriggerShapeType::Circle;
    Vector2 Center;
    float Radius = 0.0f;         // circles, world units
    Vector2 HalfExtents;         // boxes, world units along the box's own axes
    Vector2 AxisX{1.0f, 0.0f};   // boxes: the local x axis in the world (cos, sin of the rotation)
};

WorldShape PlaceShape(const TriggerOutline& outline, const TriggerPose& pose);
Aabb BoundsOf(const WorldShape& shape);
bool ShapesOverlap(const WorldShape& a, const WorldShape& b);
bool ShapeOverlapsCircle(const WorldShape& shape, Vector2 center, float radius);

}  // namespace engine
