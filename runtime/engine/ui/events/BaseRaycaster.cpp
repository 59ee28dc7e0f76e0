// The list of enabled raycasters and the rank of raycast hits.
#include "runtime/engine/ui/events/BaseRaycaster.h"

#include <algorithm>
#include <cassert>

#include "runtime/engine/render/Camera.h"

namespace engine {

// Keeps the shared list of enabled raycasters and ranks the hits they produce. Enabling appends
// and disabling erases, so the list stays in enabling order. RaycastComesFirst compares two hits
// rule by rule and the first difference decides, while EventCameraOf finds the camera behind a hit
// and yields nullptr when the hit's raycaster no longer resolves.
void BaseRaycaster::OnEnable() {
    assert(std::find(s_Enabled.begin(), s_Enabled.end(), this) == s_Enabled.end());
    s_Enabled.push_back(this);
}

void BaseRaycaster::OnDisable() { std::erase(s_Enabled, this); }

const Camera* EventCameraOf(const RaycastResult& hit) {
    const BaseRaycaster* module = hit.Module.Get();
    return module ? module->EventCamera() : nullptr;
}

bool RaycastResult::IsValid() const { return HitObject.IsValid() && Module.IsValid(); }

bool RaycastComesFirst(const RaycastResult& lhs, const RaycastResult& rhs) {
    const BaseRaycaster* left = lhs.Module.Get();
    const BaseRaycaster* right = rhs.Module.Get();
    if (left != right && left && right) {
        // Cameras drawn later (higher depth) show over the ones before.
        const Camera* leftCamera = left->EventCamera();
        const Camera* rightCamera = right->EventCamera();
        if (leftCamera && rightCamera && leftCamera->Depth() != rightCamera->Depth())
            return leftCamera->Depth() > rightCamera->Depth();
        // INT_MIN, the default, loses to any other value, so a raycaster without an opinion ranks
        // behind one that has one.
        if (left->SortOrderPriority() != right->SortOrderPriority())
            return left->SortOrderPriority() > right->SortOrderPriority();
        if (left->RenderOrderPriority() != right->RenderOrderPriority())
            return left->RenderOrderPriority() > right->RenderOrderPriority();
    }
    if (lhs.SortingLayer != rhs.SortingLayer) return lhs.SortingLayer > rhs.SortingLayer;
    if (lhs.SortingOrder != rhs.SortingOrder) return lhs.SortingOrder > rhs.SortingOrder;
    // Depth counts only within one raycaster; hits of two different ones with equal layer and
    // order go straight to distance, nearer first.
    if (left == right && lhs.Depth != rhs.Depth) return lhs.Depth > rhs.Depth;
    if (lhs.Distance != rhs.Distance) return lhs.Distance < rhs.Distance;
    return lhs.Index < rhs.Index;
}

}  // namespace engine
