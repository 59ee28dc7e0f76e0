// One hit of a pointer ray on a UI element or world object, as a raycaster reports it, and the order
// in which the event system ranks hits from every raycaster to find the topmost one.
#pragma once

#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {

class BaseRaycaster;

struct RaycastResult {
    Ref<GameObject> HitObject;
    Ref<BaseRaycaster> Module;  // the raycaster that reported the hit
    // World units from the ray's origin (0 for screen-space UI); nearer wins among equal layers.
    float Distance = 0.0f;
    // Position in the raycaster's own result list; the last tie-breaker.
    int Index = 0;
    // Place in its canvas's drawing order (higher draws later, so lies on top).
    int Depth = 0;
    // The sorting layer's place in the layer order and the order within it (canvas or renderer).
    int SortingLayer = 0;
    int SortingOrder = 0;
    Vector2 ScreenPosition;  // screen pixels, origin bottom-left
    Vector3 WorldPosition;

    GameObject* Get() const { return HitObject.Get(); }
    bool IsValid() const;  // both the object and its raycaster still exist
    void Clear() { *this = RaycastResult{}; }
};

// Strict weak order, topmost first. Hits of different raycasters: the higher event camera depth (when
// both have cameras), then the higher SortOrderPriority, then the higher RenderOrderPriority (overlay
// canvases above camera canvases and the world). Then the higher sorting layer, the higher sorting
// order, the higher depth (same raycaster only: depths of two raycasters are not on one scale), the
// nearer distance, the lower index.
bool RaycastComesFirst(const RaycastResult& lhs, const RaycastResult& rhs);

}  // namespace engine
