// SelectableTint: the colour a selectable lays over its target graphic for its state (normal,
// highlighted, pressed, disabled), applied to the mesh so the graphic's own colour stays untouched.
#pragma once

#include "runtime/engine/math/Color.h"
#include "runtime/engine/ui/MeshModifier.h"

namespace engine {

// Added by a Selectable with a colour-tint transition to its target graphic's object; multiplies the
// vertex colours of that object's graphic (like a renderer colour) after the modifiers before it.
class SelectableTint final : public Behaviour<SelectableTint, BaseMeshEffect> {
public:
    Color Tint() const { return m_Tint; }
    void SetTint(Color tint);

    void ModifyMesh(VertexHelper& mesh) override;

private:
    Color m_Tint = Color::White();
};

}  // namespace engine
