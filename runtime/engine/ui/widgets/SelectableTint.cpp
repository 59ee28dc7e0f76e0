// Tinting a graphic's mesh.
#include "runtime/engine/ui/widgets/SelectableTint.h"

namespace engine {

// Stores a tint, refreshes the graphic when it changes, and multiplies it into each vertex colour,
// so 0.5 under a tint of 0.8 becomes 0.4.
void SelectableTint::SetTint(Color tint) {
    if (tint == m_Tint) return;
    m_Tint = tint;
    RefreshGraphic();
}

void SelectableTint::ModifyMesh(VertexHelper& mesh) {
    if (m_Tint == Color::White()) return;
    UIVertex vertex;
    for (int i = 0; i < mesh.CurrentVertCount(); ++i) {
        mesh.PopulateUIVertex(vertex, i);
        vertex.color = Color32(static_cast<Color>(vertex.color) * m_Tint);
        mesh.SetUIVertex(vertex, i);
    }
}

}  // namespace engine
