// Applying the order: a sorting canvas (made with its raycaster when missing) or the renderers.
#include "framework/ui/UIDepth.h"

#include <vector>

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/render/Renderer.h"
#include "runtime/engine/scene/GameObject.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/events/GraphicRaycaster.h"

namespace qk {

// Applies the order once, when Start runs, so later changes to order or isUI have no effect by
// themselves; isUI picks between the object's own canvas and the renderers in its hierarchy.
void UIDepth::Start() {
    if (isUI) {
        engine::Canvas* canvas = GetComponent<engine::Canvas>();
        if (!canvas) {
            canvas = &gameObject().AddComponent<engine::Canvas>();
            // Added only along with a new canvas; an object that already has a canvas keeps its
            // raycasting set-up as it is.
            gameObject().AddComponent<engine::GraphicRaycaster>();
        }
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(order);
        return;
    }
    std::vector<engine::Renderer*> renderers;
    // Inactive objects are included, so they have the right order when shown later.
    gameObject().GetComponentsInChildren(true, renderers);
    for (engine::Renderer* renderer : renderers) renderer->SetSortingOrder(order);
}

void UIDepth::ReadFields(engine::TemplateFields& fields) {
    fields.Read("order", order);
    fields.Read("isUI", isUI);
}

}  // namespace qk
