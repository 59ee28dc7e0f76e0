// The polygon's point test: its corners carried into world space, crossings counted along x.
#include "runtime/engine/physics/PolygonCollider2D.h"

#include "runtime/engine/scene/Transform.h"

namespace engine {

bool PolygonCollider2D::OverlapPoint(Vector3 worldPoint) const {
    if (m_Points.size() < 3) return false;
    const Transform& place = transform();
    const auto world = [&](Vector2 local) {
        const Vector3 p = place.TransformPoint(Vector3(local.x, local.y, 0.0f));
        return Vector2(p.x, p.y);
    };
    bool inside = false;
    Vector2 previous = world(m_Points.back());
    for (const Vector2 local : m_Points) {
        const Vector2 current = world(local);
        // The edge crosses the horizontal line through the point to the point's right.
        if ((current.y > worldPoint.y) != (previous.y > worldPoint.y)) {
            const float crossX =
                current.x + (worldPoint.y - current.y) * (previous.x - current.x) / (previous.y - current.y);
            if (worldPoint.x < crossX) inside = !inside;
        }
        previous = current;
    }
    return inside;
}

}  // namespace engine
