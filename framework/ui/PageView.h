// PageView: snaps a horizontal scroll view to whole pages after a drag, gliding there.
#pragma once

#include <functional>
#include <vector>

#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/events/EventHandlers.h"

namespace engine {
class ScrollRect;
class TemplateFields;
}  // namespace engine

namespace qk {

// Main thread only. Positions are the scroll view's normalised horizontal positions (0 first page,
// 1 last); the glide runs on game time. Inert until Init, and again once disabled.
class PageView : public engine::Behaviour<PageView>, public engine::IBeginDragHandler, public engine::IEndDragHandler {
public:
    // Page positions from the content's children; a content no wider than the view has one page at 0.
    void Init();
    // Jumps to a page; a page that does not exist logs the warning "页码不存在".
    void pageTo(int index);
    void SetPageIndex(int index);
    int GetPageCount() const { return static_cast<int>(posList.size()); }
    int CurrentPageIndex() const { return currentPageIndex; }
    const std::vector<float>& PagePositions() const { return posList; }
    bool Gliding() const { return !stopMove; }

    void OnBeginDrag(engine::PointerEventData& eventData) override;
    // Snaps to the page nearest the release (pushed by `sensitivity` in the drag's direction).
    void OnEndDrag(engine::PointerEventData& eventData) override;

    // Template fields: "smooting", "sensitivity", "mChildCount".
    void ReadFields(engine::TemplateFields& fields);

    std::function<void(int)> OnPageChanged;
    float smooting = 4.0f;     // the glide completes after 1 / smooting seconds
    float sensitivity = 0.0f;  // how far the release position is pushed in the drag's direction
    int mChildCount = 0;       // pages a drag may snap to

protected:
    void Update() override;
    void OnDisable() override;

private:
    engine::Ref<engine::ScrollRect> rect;
    std::vector<float> posList;
    int currentPageIndex = -1;
    float targethorizontal = 0.0f;
    bool isDrag = false;
    bool stopMove = true;
    float startTime = 0.0f;
    float startDragHorizontal = 0.0f;
    bool mInit = false;
};

}  // namespace qk
