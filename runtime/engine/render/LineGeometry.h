// Line geometry: a polyline drawn as one triangle strip of constant or tapering width, coloured by a
// gradient from start to end, with mitred joins (the mitre is capped at twice the half width).
#pragma once

#include <span>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/render/Affine2D.h"
#include "runtime/engine/render/MeshBuffer.h"

namespace engine {

struct LineStyle {
    float startWidth = 1.0f;            // world units, across the line at its first point
    float endWidth = 1.0f;              // at its last point; linear in distance along the line between
    Color startColor = Color::White();  // gradient along the distance, like the widths
    Color endColor = Color::White();
    bool useWorldSpace = true;          // false: points are in the object's space (placed through toWorld);
                                        // widths stay in world units either way
};

// Appends the strip into the current part: two vertices per point (left and right of the direction of
// travel), u = distance fraction along the line, v = 0 on the left edge and 1 on the right. Repeated
// points are skipped; fewer than two distinct points draw nothing.
void AppendLineGeometry(MeshBuffer& out, std::span<const Vector3> points, const LineStyle& style,
                        Color tint, const Affine2D& toWorld);

}  // namespace engine
