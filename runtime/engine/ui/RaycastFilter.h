// ICanvasRaycastFilter: what a UI component on a graphic's object or above it answers when a pointer
// test reaches it (masks let hits only inside themselves, canvas groups block them, images by alpha).
#pragma once

#include "runtime/engine/math/Vector2.h"

namespace engine {

class Camera;

class ICanvasRaycastFilter {
public:
    virtual ~ICanvasRaycastFilter() = default;
    // `screenPoint` in screen pixels (bottom-left origin); `camera` as in RectTransformUtility.
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Camera* camera) const = 0;
};

}  // namespace engine
