// Mask: its graphic lookup and pointer test.
#include "runtime/engine/ui/Mask.h"

#include "runtime/engine/ui/Graphic.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/RectTransformUtility.h"

namespace engine {

// Looks the graphic up on each call and filters pointers by the object's whole rectangle while the
// mask is in force.
Graphic* Mask::GetGraphic() const { return GetComponent<Graphic>(); }

bool Mask::MaskEnabled() const {
    const Graphic* graphic = GetGraphic();
    return IsActiveAndEnabled() && graphic;
}

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const {
    // A mask that is not in force must let pointers through.
    if (!MaskEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, camera);
}

}  // namespace engine
