// The snapping page view: page positions, jumps, the snap on release and the glide.
#include "framework/ui/PageView.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/widgets/ScrollRect.h"

namespace qk {

// Snaps a horizontal scroll to the page positions held in posList. Init has to run first, since it
// fills that list and lets Update work. After that the end of a drag picks the nearest page and
// restarts the glide clock, and Update moves the scroll towards targethorizontal until stopMove is
// set. pageTo sets the same target but jumps there without a glide.
void PageView::ReadFields(engine::TemplateFields& fields) {
    fields.Read("smooting", smooting);
    fields.Read("sensitivity", sensitivity);
    fields.Read("mChildCount", mChildCount);
}

// The span the content can travel is its width less the view's; without one there is nothing to
// divide by, and the view is one page at 0.
void PageView::Init() {
    rect = GetComponent<engine::ScrollRect>();
    posList.clear();
    posList.push_back(0.0f);
    const engine::ScrollRect* scroll = rect.Get();
    const engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    const auto* own = GetComponent<engine::RectTransform>();
    if (content && own) {
        const float ownWidth = own->GetRect().width;
        const float span = content->GetRect().width - ownWidth;
        if (span > 0.0f) {
            const int children = content->transform().ChildCount();
            // Each child counts as one view width, and the last page is pinned to 1 below. With a
            // view 100 wide and four children in a content 400 wide, span is 300 and the list
            // becomes 0, 0.33, 0.67, 1.
            for (int i = 1; i < children - 1; ++i) posList.push_back(ownWidth * static_cast<float>(i) / span);
            posList.push_back(1.0f);
        }
    }
    engine::Log::Info("子预制数量：" + std::to_string(posList.size()));
    mInit = true;
}

void PageView::pageTo(int index) {
    if (index < 0 || index >= GetPageCount()) {
        engine::Log::Warning("页码不存在");
        return;
    }
    // The glide target follows the jump, so that a refused drag glides back to this page.
    targethorizontal = posList[static_cast<std::size_t>(index)];
    if (engine::ScrollRect* scroll = rect.Get()) scroll->SetHorizontalNormalizedPosition(targethorizontal);
    SetPageIndex(index);
}

void PageView::SetPageIndex(int index) {
    // The index starts at -1, so the first page chosen raises the event too. It is stored before
    // the call, so a listener already reads the new page.
    if (index == currentPageIndex) return;
    currentPageIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}

void PageView::OnBeginDrag(engine::PointerEventData&) {
    isDrag = true;
    if (const engine::ScrollRect* scroll = rect.Get()) startDragHorizontal = scroll->HorizontalNormalizedPosition();
}

void PageView::OnEndDrag(engine::PointerEventData&) {
    const engine::ScrollRect* scroll = rect.Get();
    if (scroll && !posList.empty()) {
        const float p = scroll->HorizontalNormalizedPosition();
        // A drag from 0 to 0.15 with sensitivity 0.5 gives 0.15 + 0.15 * 0.5 = 0.225, which is
        // nearer to a page at 0.33 than to 0, while 0.15 itself is not.
        const float pushed = std::clamp(p + (p - startDragHorizontal) * sensitivity, 0.0f, 1.0f);
        int index = 0;
        for (int i = 1; i < GetPageCount(); ++i)
            if (std::fabs(posList[static_cast<std::size_t>(i)] - pushed) <
                std::fabs(posList[static_cast<std::size_t>(index)] - pushed))
                index = i;
        if (index < mChildCount) {
            SetPageIndex(index);
            targethorizontal = posList[static_cast<std::size_t>(index)];
        } else {
            engine::Log::Warning("由于目标页码和子预制数量不匹配，不做操作：" + std::to_string(index) +
                                 "---子预制数量：" + std::to_string(mChildCount));
        }
    }
    isDrag = false;
    startTime = 0.0f;
    stopMove = false;
}

void PageView::Update() {
    if (!mInit || isDrag || stopMove) return;
    engine::ScrollRect* scroll = rect.Get();
    if (!scroll) return;
    startTime += engine::Time::DeltaTime();
    // k is a share of the distance still left and grows with time: with smooting 4 it is 0.4 after
    // 0.1 s and reaches 1 after 0.25 s, when the position lands on the target.
    const float k = std::clamp(startTime * smooting, 0.0f, 1.0f);
    const float position = scroll->HorizontalNormalizedPosition();
    scroll->SetHorizontalNormalizedPosition(position + (targethorizontal - position) * k);
    if (startTime * smooting >= 1.0f) stopMove = true;
}

void PageView::OnDisable() { mInit = false; }

}  // namespace qk
