// Flip: a mesh effect that mirrors its graphic about the centre of its rectangle, horizontally,
// vertically or both (one sprite serves for both arrows of a pair).
#pragma once

#include <vector>

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/MeshModifier.h"

namespace engine {
class TemplateFields;
}

namespace qk {

enum class EFlipType { Horizontal = 0, Vertical = 1, HorizontalAndVertical = 2 };

class Flip : public engine::Behaviour<Flip, engine::BaseMeshEffect> {
public:
    EFlipType FlipType() const { return m_FlipType; }
    // Rebuilds the graphic's mesh with the new mirroring.
    void SetFlipType(EFlipType type);

    void ModifyMesh(engine::VertexHelper& mesh) override;
    // "m_FlipType": "Horizontal", "Vertical" or "HorizontalAndVertical".
    void ReadFields(engine::TemplateFields& fields);

private:
    EFlipType m_FlipType = EFlipType::Horizontal;
    std::vector<engine::UIVertex> vertexCache;  // kept between rebuilds, so they allocate nothing
};

}  // namespace qk
