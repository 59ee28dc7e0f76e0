// The page view: the ring moves with wraps and the centre test, the pointer handlers, the glide and
// the scripted page turns.
#include "framework/ui/QKPageView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/ui/GraphicRect.h"
#include "runtime/engine/assets/templates/TemplateFields.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/events/EventTrigger.h"

namespace qk {
namespace {

// The non-negative remainder.
int Wrap(int value, int count) {
    const int r = value % count;
    return r < 0 ? r + count : r;
}

// A page object's left and right edges in its parent's space: its rectangle's offsets, or its
// position when it has no rectangle.
float LeftEdge(const engine::Transform& item) {
    const auto* rect = item.gameObject().GetComponent<engine::RectTransform>();
    return rect ? rect->OffsetMin().x : item.LocalPosition().x;
}
float RightEdge(const engine::Transform& item) {
    const auto* rect = item.gameObject().GetComponent<engine::RectTransform>();
    return rect ? rect->OffsetMax().x : item.LocalPosition().x;
}

void ShiftX(engine::Transform& item, float dx) {
    engine::Vector3 position = item.LocalPosition();
    position.x += dx;
    item.SetLocalPosition(position);
}

// The finger's swipe of a scripted page turn, in the view's units per frame-sized step.
constexpr std::array<float, 10> kSwipeSteps{13.0f, 49.8f, 93.1f, 67.1f, 93.1f, 86.6f, 101.7f, 108.2f, 49.8f, 30.3f};

}  // namespace

void QKPageView::ReadFields(engine::TemplateFields& fields) {
    ReferenceFields.Read(*this, fields);
    fields.Read("m_PivotX", m_PivotX);
    fields.Read("m_DisableDrag", m_DisableDrag);
}

engine::Transform* QKPageView::Item(int ringPosition) const {
    const int count = static_cast<int>(m_Items.size());
    return m_Items[static_cast<std::size_t>(Wrap(m_LeftPageId + ringPosition, count))].Get();
}

void QKPageView::Start() {
    if (!GetComponent<GraphicRect>()) gameObject().AddComponent<GraphicRect>();
    if (m_DisableDrag) HookPointerHandlers();
    mRectWidth = rectTransform().GetRect().width;
    if (onInitViewPage) onInitViewPage();
    for (std::size_t i = 0; i < m_Items.size(); ++i) {
        engine::Transform* item = m_Items[i].Get();
        if (!item) continue;
        const engine::Vector3 position = item->LocalPosition();
        item->SetLocalPosition({mRectWidth * static_cast<float>(i), position.y, position.z});
    }
}

// The trigger may outlive this view (it is a component of its own), so the handlers hold a checked
// handle to the view.
void QKPageView::HookPointerHandlers() {
    auto* trigger = GetComponent<engine::EventTrigger>();
    if (!trigger) trigger = &gameObject().AddComponent<engine::EventTrigger>();
    const engine::Ref<QKPageView> self(this);
    using Handler = void (QKPageView::*)(engine::PointerEventData&);
    const auto hook = [&](engine::EventTriggerType type, Handler handler) {
        trigger->AddEntry(type).Callbacks.Subscribe([self, handler](engine::BaseEventData& data) {
            engine::PointerEventData* pointer = data.AsPointer();
            if (QKPageView* view = self.Get(); view && pointer) (view->*handler)(*pointer);
        });
    };
    hook(engine::EventTriggerType::PointerDown, &QKPageView::OnPointerDown);
    hook(engine::EventTriggerType::PointerUp, &QKPageView::OnPointerUp);
    hook(engine::EventTriggerType::Drag, &QKPageView::OnDrag);
    hook(engine::EventTriggerType::BeginDrag, &QKPageView::OnBeginDrag);
    hook(engine::EventTriggerType::EndDrag, &QKPageView::OnEndDrag);
}

// Visits the ring from the leading end, so that an object wrapping round is placed beside a neighbour
// that has not moved yet; the same ring position is visited again after a wrap, and every object ends
// up moved by dx once. Without pages or page objects nothing moves (no page can be counted).
void QKPageView::MoveItem(engine::Vector3 offset, bool isAuto) {
    const int count = static_cast<int>(m_Items.size());
    const int pages = TotalPageNum;
    if (count == 0 || pages <= 0) return;
    const float dx = offset.x;
    const float width = mRectWidth;
    const float edge = width * m_PivotX;
    const bool left = dx < 0.0f;
    int i = left ? 0 : count - 1;
    while (left ? i < count : i >= 0) {
        engine::Transform* item = Item(i);
        if (!item) {
            i += left ? 1 : -1;
            continue;
        }
        ShiftX(*item, dx);
        if (left && RightEdge(*item) < -edge) {
            if (const engine::Transform* last = Item(count - 1))
                item->SetLocalPosition(last->LocalPosition() + engine::Vector3{width, 0.0f, 0.0f});
            m_LeftPageId = Wrap(m_LeftPageId + 1, count);
            m_LeftPageIndex = Wrap(m_LeftPageIndex + 1, pages);
            if (onItemRender) onItemRender(Wrap(m_LeftPageIndex + i + 1, pages), *item);
            continue;
        }
        if (!left && LeftEdge(*item) > edge) {
            if (const engine::Transform* first = Item(0))
                item->SetLocalPosition(first->LocalPosition() - engine::Vector3{width, 0.0f, 0.0f});
            m_LeftPageId = Wrap(m_LeftPageId - 1, count);
            m_LeftPageIndex = Wrap(m_LeftPageIndex - 1, pages);
            if (onItemRender) onItemRender(Wrap(m_LeftPageIndex + i - 1, pages), *item);
            continue;
        }
        const int page = Wrap(m_LeftPageIndex + i, pages);
        if (page != mCachePageIndex && std::fabs(item->LocalPosition().x) < edge) {
            mCachePageIndex = page;
            const auto slot = std::find(m_Items.begin(), m_Items.end(), engine::Ref<engine::Transform>(item));
            m_CenterPageId = static_cast<int>(slot - m_Items.begin());
            if (onItemRender) onItemRender(page, *item);
            if (isAuto) {
                const engine::Vector3 at = item->LocalPosition();
                if (engine::Transform* end = Item(left ? 0 : count - 1))
                    end->SetLocalPosition(at + engine::Vector3{left ? width : -width, 0.0f, 0.0f});
                m_LeftPageId = Wrap(m_LeftPageId + (left ? -1 : 1), count);
                m_LeftPageIndex = Wrap(m_LeftPageIndex + (left ? -1 : 1), pages);
            }
        }
        i += left ? 1 : -1;
    }
}

void QKPageView::OnPointerDown(engine::PointerEventData&) {
    if (TotalPageNum < 2) return;
    m_AutoMoving = false;
}

void QKPageView::OnBeginDrag(engine::PointerEventData& eventData) {
    if (TotalPageNum < 2) return;
    m_AutoMoving = false;
    mStartPos = {eventData.Position.x, eventData.Position.y, 0.0f};
}

// Never before the first page nor past the last: the drag is refused in that direction.
void QKPageView::OnDrag(engine::PointerEventData& eventData) {
    if (TotalPageNum < 2) return;
    const float diff = eventData.Position.x - mStartPos.x;
    if (mCachePageIndex == 0 && diff >= 0.0f) return;
    if (mCachePageIndex == TotalPageNum - 1 && diff <= 0.0f) return;
    MoveItem({eventData.Delta.x, 0.0f, 0.0f}, false);
    m_AutoMoving = false;
}

void QKPageView::OnPointerUp(engine::PointerEventData&) {
    if (TotalPageNum < 2) return;
    if (!m_AutoMoving) StartToCenter(0.0f);
}

void QKPageView::OnEndDrag(engine::PointerEventData&) {
    if (TotalPageNum < 2) return;
    if (!m_AutoMoving) StartToCenter(0.0f);
    mStartPos = {};
}

// A glide interrupted by a press may not have seen its flag cleared yet; it is stopped here so that
// two glides never move the ring at once.
void QKPageView::StartToCenter(float) {
    if (m_AutoMoving) return;  // a new glide would end at once
    m_Glide.Stop();
    if (!gameObject().ActiveInHierarchy() || IsDestroying()) return;
    m_Glide = StartSequence(AutoMove(0));
}

engine::Sequence QKPageView::AutoMove(int targetOffset) {
    if (m_AutoMoving || TotalPageNum <= 0 || m_Items.empty() || mRectWidth <= 0.0f) co_return;
    m_AutoMoving = true;
    const auto centre = [this]() -> engine::Transform* {
        return m_Items[static_cast<std::size_t>(std::clamp(m_CenterPageId, 0, static_cast<int>(m_Items.size()) - 1))]
            .Get();
    };
    const float x0 = centre() ? centre()->LocalPosition().x : 0.0f;
    const float distance = -x0 - mRectWidth * static_cast<float>(targetOffset);
    const float duration = std::fabs(distance) / mRectWidth * GlideSecondsPerPage;
    const float end = engine::Time::GetTime() + duration;
    const int targetPage = Wrap(mCachePageIndex + targetOffset, TotalPageNum);
    float travelled = 0.0f;
    while (true) {
        const float now = engine::Time::GetTime();
        if (now >= end || !m_AutoMoving) {
            if (mCachePageIndex == targetPage && m_AutoMoving)
                if (const engine::Transform* item = centre()) MoveItem({-item->LocalPosition().x, 0.0f, 0.0f}, false);
            m_AutoMoving = false;
            co_return;
        }
        const float u = (end - now) / duration;
        const float s = std::clamp(1.0f - u * u, 0.0f, 1.0f);
        MoveItem({distance * s - travelled, 0.0f, 0.0f}, false);
        travelled = distance * s;
        co_await engine::NextFrame();
    }
}

void QKPageView::ScriptedSwipe(float direction) {
    for (const float step : kSwipeSteps) MoveItem({direction * step, 0.0f, 0.0f}, false);
    StartToCenter(0.0f);
}

void QKPageView::OnUpPage() { ScriptedSwipe(-1.0f); }

void QKPageView::OnDownPage() { ScriptedSwipe(1.0f); }

// A glide cut off here would leave its flag set and make every later glide end at once.
void QKPageView::OnDisable() {
    m_Glide.Stop();
    m_AutoMoving = false;
}

}  // namespace qk
