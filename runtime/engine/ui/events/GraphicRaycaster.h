// GraphicRaycaster: the raycaster of one canvas: it finds the graphics of that canvas under a
// pointer that take pointers (raycast targets, inside their rectangles, passing their own hit test,
// masks and canvas groups) and ranks them in drawing order.
#pragma once

#include <vector>

#include "runtime/engine/ui/events/BaseRaycaster.h"

namespace engine {

class Canvas;
class Transform;

// Sits beside a Canvas and answers for the graphics whose nearest canvas is that one; a nested canvas
// needs its own raycaster to take pointers. Graphics that draw nothing (an empty mesh, a group alpha
// of 0) still take pointers; a graphic only outside its masks does not (the masks refuse the point).
// Hits carry the sorting layer and order of the drawing unit (the root canvas or the nearest canvas
// with override sorting) and their depth in that unit's drawing order. Overlay canvases rank above
// camera canvases and the world.
class GraphicRaycaster final : public Behaviour<GraphicRaycaster, BaseRaycaster> {
public:
    void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
    int RenderOrderPriority() const override;
    const Camera* EventCamera() const override;

private:
    struct Walk;
    static void Visit(const Transform& node, const Canvas* nearest, Walk& walk);

    Canvas* OwnCanvas() const;
};

}  // namespace engine
