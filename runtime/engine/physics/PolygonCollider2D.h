// PolygonCollider2D: a polygon in the object's local space for point tests (polygon buttons). It
// takes no part in the trigger pass: no shape in Physics2D, no trigger contacts.
#pragma once

#include <utility>
#include <vector>

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Component.h"

namespace engine {

class PolygonCollider2D : public Behaviour<PolygonCollider2D> {
public:
    // The outline's corners in local units, in order (either winding; concave allowed).
    const std::vector<Vector2>& Points() const { return m_Points; }
    void SetPoints(std::vector<Vector2> points) { m_Points = std::move(points); }

    // Whether the polygon, placed by the transform (position, rotation, scale), covers the world
    // point's x, y (even-odd rule). Fewer than three points cover nothing.
    bool OverlapPoint(Vector3 worldPoint) const;

private:
    std::vector<Vector2> m_Points;
};

}  // namespace engine
