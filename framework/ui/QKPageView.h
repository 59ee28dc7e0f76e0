// QKPageView: a horizontal pager over any number of pages shown through a small ring of page objects.
// A drag moves the ring with the finger; an object leaving one side moves to the other end and is
// rendered with the page it now stands for; a release glides the page nearest the centre to it.
#pragma once

#include <functional>
#include <vector>

#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Component.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/UIBehaviour.h"

namespace engine {
class BaseEventData;
class PointerEventData;
class TemplateFields;
}  // namespace engine

namespace qk {

// Main thread only. Distances are the view's local units (its page objects' parent space); pointer
// movements are taken as they come, in screen pixels. Times are game seconds (engine::Time).
class QKPageView : public engine::Behaviour<QKPageView, engine::UIBehaviour> {
public:
    using OnInitViewPage = std::function<void()>;
    // Page index, the page object that must show it.
    using OnItemRender = std::function<void(int index, engine::Transform& child)>;

    static constexpr float GlideSecondsPerPage = 0.3f;

    // The ring: with N objects and T pages, ring position i is m_Items[(LeftPageId + i) mod N] and
    // shows page (LeftPageIndex + i) mod T.
    int PageIndex() const { return mCachePageIndex; }
    int CenterPageId() const { return m_CenterPageId; }
    int LeftPageId() const { return m_LeftPageId; }
    int LeftPageIndex() const { return m_LeftPageIndex; }
    float RectWidth() const { return mRectWidth; }

    bool AutoMoving() const { return m_AutoMoving; }
    void SetAutoMoving(bool moving) { m_AutoMoving = moving; }

    // Public so that a template's own event trigger can call them. All do nothing below 2 pages.
    void OnPointerDown(engine::PointerEventData& eventData);
    void OnPointerUp(engine::PointerEventData& eventData);
    void OnBeginDrag(engine::PointerEventData& eventData);
    void OnDrag(engine::PointerEventData& eventData);
    void OnEndDrag(engine::PointerEventData& eventData);

    // A scripted swipe of one page forward (the ring moves left) or back, then the glide. Pages count
    // round: past the last page comes page 0.
    void OnUpPage();
    void OnDownPage();
    // Glides the current page's object to the centre; `speed` has no effect.
    void StartToCenter(float speed);

    // Moves the ring by offset.x. With isAuto, each object that becomes current also pulls the ring's
    // far end round to it (for subclasses that scroll by themselves).
    void MoveItem(engine::Vector3 offset, bool isAuto);

    // Template fields: "m_Items" (paths of the page objects), "m_PivotX", "m_DisableDrag".
    void ReadFields(engine::TemplateFields& fields);

    OnItemRender onItemRender;
    OnInitViewPage onInitViewPage;
    // Pages; the pointer handlers act from 2 on, and nothing moves without pages.
    int TotalPageNum = 0;
    std::vector<engine::Ref<engine::Transform>> m_Items;
    float m_PivotX = 0.5f;       // share of the page width used by the edge and centre tests
    bool m_DisableDrag = true;   // set: the view hooks its own pointer handlers at start

protected:
    void Start() override;
    void OnDisable() override;

    // The glide to the page `targetOffset` pages from the current one, one step per frame.
    engine::Sequence AutoMove(int targetOffset);

private:
    engine::Transform* Item(int ringPosition) const;
    void HookPointerHandlers();
    void ScriptedSwipe(float direction);

    int mCachePageIndex = 0;
    int m_CenterPageId = 0;
    int m_LeftPageId = 0;
    int m_LeftPageIndex = 0;
    float mRectWidth = 0.0f;
    bool m_AutoMoving = false;
    engine::Vector3 mStartPos;
    engine::SequenceHandle m_Glide;

public:
    static constexpr engine::ReferenceFieldList ReferenceFields{
        engine::ReferenceField{"m_Items", &QKPageView::m_Items}};
};

}  // namespace qk
