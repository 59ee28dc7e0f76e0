// The circle trigger's radius setter, which reshapes a live shape at once.
// Everything else of the circle lives in its header.
#include "runtime/engine/physics/CircleCollider2D.h"

#include <cassert>

namespace engine {

void CircleCollider2D::SetRadius(float radius) {
    assert(radius >= 0.0f);
    m_Radius = radius;
    OutlineChanged();
}

}  // namespace engine
