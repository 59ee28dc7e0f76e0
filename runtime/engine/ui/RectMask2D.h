// RectMask2D: clips the graphics below it to its rectangle (one clip rectangle per draw, intersected
// with the masks above) and leaves out graphics that lie wholly outside it.
#pragma once

#include "runtime/engine/math/Rect.h"
#include "runtime/engine/render/Sprite.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/RaycastFilter.h"
#include "runtime/engine/ui/UIBehaviour.h"

namespace engine {

// The clip is the output-pixel box around the rectangle's corners, so a rotated mask clips to the box
// around it. A nested canvas with override sorting starts unclipped.
class RectMask2D final : public Behaviour<RectMask2D, UIBehaviour>, public ICanvasRaycastFilter {
public:
    // Insets of the clip inside the rectangle in local units (negative values reach outside);
    // left, bottom, right, top as in SpriteBorder.
    SpriteBorder Padding() const { return m_Padding; }
    void SetPadding(SpriteBorder padding) { m_Padding = padding; }

    // The clip rectangle in local space: the rectangle less the padding.
    Rect ClipRect() const;
    // Pointers hit what is below only inside the clip.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const override;

private:
    SpriteBorder m_Padding;
};

}  // namespace engine
