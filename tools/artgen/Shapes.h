// Signed distance shapes and paints the recipes are built from, all in pixel coordinates.
#pragma once

#include <vector>

#include "tools/artgen/Canvas.h"

namespace artgen {

Distance Circle(Point centre, float radius);
Distance Ellipse(Point centre, float radiusX, float radiusY);
// A box of half-size (halfWidth, halfHeight) with corners rounded to `radius`.
Distance RoundedBox(Point centre, float halfWidth, float halfHeight, float radius);
// A line from a to b with round ends, `radius` thick on each side.
Distance Capsule(Point a, Point b, float radius);
// A simple polygon (either winding).
Distance Polygon(std::vector<Point> points);
// A star with `points` tips, pointing up.
Distance Star(Point centre, float outerRadius, float innerRadius, int points);
// An arc of a circle: the part of a ring of the given thickness whose angle (degrees, 0 = right,
// 90 = down) lies in [fromDegrees, toDegrees].
Distance Arc(Point centre, float radius, float thickness, float fromDegrees, float toDegrees);

Distance Outline(Distance shape, float thickness);  // a band `thickness` wide around the edge
Distance Grow(Distance shape, float amount);        // negative shrinks
Distance Union(Distance a, Distance b);
Distance Subtract(Distance shape, Distance hole);
Distance Intersect(Distance a, Distance b);
Distance Moved(Distance shape, float dx, float dy);

Paint Solid(Rgba colour);
// From `top` at y0 to `bottom` at y1, clamped beyond.
Paint Vertical(Rgba top, Rgba bottom, float y0, float y1);
// From `inner` at the centre to `outer` at `radius`, clamped beyond.
Paint Radial(Point centre, float radius, Rgba inner, Rgba outer);

// Strokes of a seven-segment digit '0'..'9' in the box (left, top, width, height), as one shape.
Distance Digit(char digit, float left, float top, float width, float height, float stroke);

}  // namespace artgen
