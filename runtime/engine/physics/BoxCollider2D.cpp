// The box trigger's size setter, which reshapes a live shape at once.
// Everything else of the box lives in its header.
#include "runtime/engine/physics/BoxCollider2D.h"

#include <cassert>

namespace engine {

void BoxCollider2D::SetSize(Vector2 size) {
    assert(size.x >= 0.0f && size.y >= 0.0f);
    m_Size = size;
    OutlineChanged();
}

}  // namespace engine
