// Mask: clips the graphics below it to the graphic on its object, optionally hiding that graphic.
// A rectangular stand-in for a stencil mask: it clips to the box around the graphic's rectangle.
#pragma once

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/ui/RaycastFilter.h"
#include "runtime/engine/ui/UIBehaviour.h"

namespace engine {

class Graphic;

// Approximation: children are clipped to the output-pixel box around the mask graphic's rectangle,
// not to the sprite's shape: a round or rounded sprite clips as its rectangle (its transparent corners
// still let children show), and a rotated mask clips to the box around it. Use an Image's own alpha,
// or art cut to shape, where the outline matters. Without a graphic on its object the mask does nothing.
class Mask final : public Behaviour<Mask, UIBehaviour>, public ICanvasRaycastFilter {
public:
    // Whether the mask's own graphic is drawn (false: it only clips).
    bool ShowMaskGraphic() const { return m_ShowMaskGraphic; }
    void SetShowMaskGraphic(bool value) { m_ShowMaskGraphic = value; }

    Graphic* GetGraphic() const;
    // Enabled, active and with a graphic on its object.
    bool MaskEnabled() const;
    // Pointers hit what is below only inside the graphic's rectangle.
    bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const override;

private:
    bool m_ShowMaskGraphic = true;
};

}  // namespace engine
