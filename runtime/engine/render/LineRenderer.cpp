// Line renderer: point storage with checked indices, and the strip through the material's look.
#include "runtime/engine/render/LineRenderer.h"

#include <algorithm>
#include <cassert>

namespace engine {

// The clamp comes before the cast because a negative count turned into std::size_t would ask for
// an enormous vector.
void LineRenderer::SetPositionCount(int count) { m_Positions.resize(static_cast<std::size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, Vector3 position) {
    assert(index >= 0 && index < PositionCount());
    // Tests the range again because the assert is gone when NDEBUG is defined.
    if (index >= 0 && index < PositionCount()) m_Positions[static_cast<std::size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    assert(index >= 0 && index < PositionCount());
    return index >= 0 && index < PositionCount() ? m_Positions[static_cast<std::size_t>(index)] : Vector3{};
}

void LineRenderer::BuildGeometry(MeshBuffer& out, const RenderBackend&) {
    if (m_Positions.size() < 2) return;
    const SurfaceLook look = Look({}, Color::White());
    if (!look.IsVisible()) return;
    // The part must be opened first, since the strip goes into the buffer's current part. The look
    // starts from white, so its colour only tints the style's gradient.
    out.BeginPart(look.texture, look.blend);
    AppendLineGeometry(out, m_Positions, m_Style, look.color, WorldPlacement());
    AppendOverlayPass(out, look);
}

}  // namespace engine
