// The canvas walk of the graphic raycaster: graphics in drawing order, each tested against the point.
#include "runtime/engine/ui/events/GraphicRaycaster.h"

#include <climits>

#include "runtime/engine/render/SortingLayer.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/Graphic.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/RectTransformUtility.h"
#include "runtime/engine/ui/internal/CanvasLookup.h"

namespace engine {

// Hit-tests the graphics of one canvas by walking the whole drawing unit that contains it. Raycast
// climbs to the unit's canvas, fills a Walk and hands it to Visit, which recurses down the
// hierarchy, parents before children. One Walk is shared by the whole recursion, so its depth and
// index counters run on across siblings, while the nearest canvas is passed by value and holds
// only for its own branch.
struct GraphicRaycaster::Walk {
    const Canvas* own;
    const Canvas* unit;
    Vector2 point;
    const Camera* camera;
    GraphicRaycaster* module;
    std::vector<RaycastResult>* results;
    int depth = 0;
    int index = 0;
};

Canvas* GraphicRaycaster::OwnCanvas() const {
    Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->IsActiveAndEnabled() ? canvas : nullptr;
}

const Camera* GraphicRaycaster::EventCamera() const {
    const Canvas* canvas = OwnCanvas();
    return canvas ? canvas->EventCamera() : nullptr;
}

int GraphicRaycaster::RenderOrderPriority() const {
    const Canvas* canvas = OwnCanvas();
    // A null camera alone is ambiguous, as EventCamera also returns it when there is no enabled
    // canvas; testing the canvas first gives 0 only to a canvas without a camera.
    return canvas && !canvas->EventCamera() ? 0 : INT_MIN;
}

void GraphicRaycaster::Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
    const Canvas* own = OwnCanvas();
    if (!own) return;
    // The drawing unit this canvas belongs to: depths count from its root.
    const Canvas* unit = own;
    detail::ForEachCanvasUp(own->rectTransform(), [&](Canvas& canvas) {
        // Assigned before the test, so the canvas that ends the climb is itself the unit.
        unit = &canvas;
        return canvas.IsRootCanvas() || canvas.OverrideSorting();
    });
    Walk walk{own, unit, eventData.Position, own->EventCamera(), this, &resultAppendList};
    Visit(unit->transform(), unit, walk);
}

void GraphicRaycaster::Visit(const Transform& node, const Canvas* nearest, Walk& walk) {
    if (!node.gameObject().ActiveInHierarchy()) return;
    const auto* rect = node.gameObject().GetComponent<RectTransform>();
    if (rect) {
        const auto& parts = rect->Parts();
        for (const detail::UIPart& part : parts) {
            const Canvas* canvas = part.IsLive() ? part.AsCanvas() : nullptr;
            if (!canvas || canvas == walk.unit) continue;
            if (canvas->OverrideSorting()) return;  // a unit of its own
            nearest = canvas;
        }
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const Graphic* graphic = parts[i].AsGraphic();
            if (!graphic || !parts[i].IsLive()) continue;
            // The counter advances for every live graphic reached, before the canvas and hit
            // tests, so raycasters of different canvases in one unit number alike. If only the
            // third graphic of a unit is hit, it gets depth 2 and index 0.
            const int depth = walk.depth++;
            if (nearest != walk.own || !graphic->HitTest(walk.point, walk.camera)) continue;
            RaycastResult hit;
            hit.HitObject = &node.gameObject();
            hit.Module = walk.module;
            hit.Depth = depth;
            hit.Index = walk.index++;
            hit.SortingLayer = SortingLayer::GetLayerValueFromID(walk.unit->SortingLayerID());
            hit.SortingOrder = walk.unit->SortingOrder();
            hit.ScreenPosition = walk.point;
            RectTransformUtility::ScreenPointToWorldPointInRectangle(*rect, walk.point, walk.camera, hit.WorldPosition);
            walk.results->push_back(hit);
        }
    }
    for (int i = 0; i < node.ChildCount(); ++i) Visit(node.GetChild(i), nearest, walk);
}

}  // namespace engine
