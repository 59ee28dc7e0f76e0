// Shadow and Outline: mesh modifiers that draw copies of a graphic's triangles behind it, offset and
// tinted (one copy for a shadow, four diagonal copies for an outline).
#pragma once

#include <vector>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/MeshModifier.h"

namespace engine {

// The mesh becomes a triangle list: the copies first (drawn under), then the original triangles.
class Shadow : public Behaviour<Shadow, BaseMeshEffect> {
public:
    Color EffectColor() const { return m_EffectColor; }  // default (0, 0, 0, 0.5)
    void SetEffectColor(Color color);
    // Offset of the copy in local units, each axis within [-600, 600]; default (1, -1).
    Vector2 EffectDistance() const { return m_EffectDistance; }
    void SetEffectDistance(Vector2 distance);
    // The copies' alpha is the effect colour's alpha times each original vertex's alpha.
    bool UseGraphicAlpha() const { return m_UseGraphicAlpha; }
    void SetUseGraphicAlpha(bool value);

    void ModifyMesh(VertexHelper& mesh) override;

protected:
    // Turns triangles-list vertices [start, end) into offset, tinted copies and appends the originals.
    void ApplyShadow(std::vector<UIVertex>& vertices, int start, int end, Vector2 offset) const;
    // Main-thread scratch shared by every effect, so rebuilding allocates nothing in steady state.
    static std::vector<UIVertex>& Scratch();

private:
    Color m_EffectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 m_EffectDistance{1.0f, -1.0f};
    bool m_UseGraphicAlpha = true;
};

// Four shadows at (±x, ±y) of the effect distance, then the original.
class Outline final : public Behaviour<Outline, Shadow> {
public:
    void ModifyMesh(VertexHelper& mesh) override;
};

}  // namespace engine
