// Mirroring the triangle list of a graphic about its rectangle's centre.
#include "framework/ui/Flip.h"

#include "runtime/engine/assets/templates/TemplateEnum.h"
#include "runtime/engine/ui/RectTransform.h"

namespace qk {

// Mirrors a graphic's vertices about the middle of its rectangle. Setting the type asks for a
// refresh, and ModifyMesh then takes the mesh out as triangles, moves the vertices and puts them
// back. ReadFields sets the type from a template.
void Flip::SetFlipType(EFlipType type) {
    m_FlipType = type;
    RefreshGraphic();
}

void Flip::ModifyMesh(engine::VertexHelper& mesh) {
    if (!IsActiveAndEnabled()) return;
    mesh.GetUIVertexStream(vertexCache);
    const engine::Rect rect = rectTransform().GetRect();
    const float cx = rect.XMin() + rect.width * 0.5f;
    const float cy = rect.YMin() + rect.height * 0.5f;
    const bool horizontal = m_FlipType == EFlipType::Horizontal || m_FlipType == EFlipType::HorizontalAndVertical;
    const bool vertical = m_FlipType == EFlipType::Vertical || m_FlipType == EFlipType::HorizontalAndVertical;
    for (engine::UIVertex& vertex : vertexCache) {
        // With XMin 0 and width 100, cx is 50 and a vertex at x 20 moves to 80. Vertex order
        // stays, so mirroring one axis alone reverses the triangles' winding.
        if (horizontal) vertex.position.x = 2.0f * cx - vertex.position.x;
        if (vertical) vertex.position.y = 2.0f * cy - vertex.position.y;
    }
    // Without this the mirrored triangles would be added to the unmirrored ones.
    mesh.Clear();
    mesh.AddUIVertexTriangleStream(vertexCache);
    vertexCache.clear();
}

void Flip::ReadFields(engine::TemplateFields& fields) {
    engine::ReadEnum(fields, "m_FlipType",
                     {{"Horizontal", EFlipType::Horizontal},
                      {"Vertical", EFlipType::Vertical},
                      {"HorizontalAndVertical", EFlipType::HorizontalAndVertical}},
                     m_FlipType);
}

}  // namespace qk
