// Walks from a UI object up through its ancestors' enabled canvases, through the RectTransforms'
// sorted parts (no type tests on the usual path), for the nearest and the root canvas lookups.
#pragma once

#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/RectTransform.h"

namespace engine::detail {

// Calls `visit(Canvas&)` for each enabled canvas on `start`'s object and above, nearest first, until
// it returns true.
template <class Visit>
void ForEachCanvasUp(const RectTransform& start, Visit visit) {
    const RectTransform* rect = &start;
    for (const Transform* t = &start.transform(); t; t = t->Parent()) {
        if (rect) {
            for (const UIPart& part : rect->Parts()) {
                Canvas* canvas = part.AsCanvas();
                if (canvas && canvas->Enabled() && !canvas->IsDestroying() && visit(*canvas)) return;
            }
        } else {
            const GameObject& object = t->gameObject();
            for (int i = 0; i < object.ComponentCount(); ++i) {
                auto* canvas = dynamic_cast<Canvas*>(&object.GetComponentAt(i));
                if (canvas && canvas->Enabled() && !canvas->IsDestroying() && visit(*canvas)) return;
            }
        }
        const Transform* parent = t->Parent();
        if (!parent) break;
        rect = rect ? rect->ParentRectTransform() : parent->gameObject().GetComponent<RectTransform>();
    }
}

}  // namespace engine::detail
