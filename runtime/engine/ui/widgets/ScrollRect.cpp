// Scroll view motion: dragging with rubber-band edges, wheel steps, the glide and the spring back
// after release, and the normalised position.
#include "runtime/engine/ui/widgets/ScrollRect.h"

#include <array>
#include <cmath>

#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/LayoutRebuilder.h"
#include "runtime/engine/ui/RectTransformUtility.h"
#include "runtime/engine/ui/events/BaseRaycaster.h"

namespace engine {
namespace {

// Axis 0 is x and any other is y; the reference form lets the per-axis loops write to the
// component.
float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far an over-pull of `overStretching` shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    // The result nears viewSize but does not reach it: with a view of 100, a pull of 100 shows
    // about 35 and a pull of 1000 about 85. The sign of the pull is kept.
    return (1.0f - 1.0f / (std::fabs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           Mathf::Sign(overStretching);
}

// Bounds are measured from the rectangles as they stand, so a waiting layout change must be
// applied first or the edges would be those of the old layout.
void EnsureLayoutHasRebuilt() {
    if (LayoutRebuilder::HasPending()) LayoutRebuilder::RebuildPending();
}

}  // namespace

// Only settings and references are copied; drag, velocity, remembered bounds and listeners are
// left out, so a copy starts at rest.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Behaviour(other),
      m_Content(other.m_Content),
      m_Viewport(other.m_Viewport),
      m_Horizontal(other.m_Horizontal),
      m_Vertical(other.m_Vertical),
      m_MovementType(other.m_MovementType),
      m_Elasticity(other.m_Elasticity),
      m_Inertia(other.m_Inertia),
      m_DecelerationRate(other.m_DecelerationRate),
      m_ScrollSensitivity(other.m_ScrollSensitivity) {}

RectTransform& ScrollRect::ViewRect() const {
    RectTransform* viewport = m_Viewport.Get();
    return viewport ? *viewport : rectTransform();
}

// Gives both boxes in the view's local space, where they can be compared. Without content both are
// the same, which leaves no offset and no hidden part.
void ScrollRect::UpdateBounds(Bounds& view, Bounds& content) const {
    const RectTransform& viewRect = ViewRect();
    const Rect viewArea = viewRect.GetRect();
    view = {viewArea.Min(), viewArea.Max()};
    const RectTransform* contentRect = m_Content.Get();
    if (!contentRect) {
        content = view;
        return;
    }
    std::array<Vector3, 4> corners;
    contentRect->GetWorldCorners(corners);
    // Inverted infinite box, so that the first corner replaces both ends.
    content = {{Mathf::Infinity, Mathf::Infinity}, {-Mathf::Infinity, -Mathf::Infinity}};
    for (const Vector3& world : corners) {
        const Vector3 local = viewRect.transform().InverseTransformPoint(world);
        content.min = Vector2::Min(content.min, {local.x, local.y});
        content.max = Vector2::Max(content.max, {local.x, local.y});
    }
    // Content smaller than the view is widened to the view's size about its pivot, so it has a
    // resting place instead of two open edges. With a view 400 high, content 100 high and pivot y
    // 1, min.y drops by 300 and max.y stays: the content rests at the top.
    const Vector2 pivot = contentRect->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        const float excess = AxisOf(view.Size(), axis) - AxisOf(content.Size(), axis);
        if (excess <= 0.0f) continue;
        AxisOf(content.min, axis) -= excess * AxisOf(pivot, axis);
        AxisOf(content.max, axis) += excess * (1.0f - AxisOf(pivot, axis));
    }
}

// Returns the correction that brings the content back to the edge after a move by `delta`, zero
// where no gap would open. With the view at 0..100 and the content at 0..300, a delta of 20 on x
// leaves a gap of 20 on the left, so the offset is -20. A locked axis gets no correction.
Vector2 ScrollRect::CalculateOffset(const Bounds& view, const Bounds& content, Vector2 delta) const {
    Vector2 offset;
    if (m_MovementType == ScrollMovementType::Unrestricted) return offset;
    const Vector2 min = content.min + delta;
    const Vector2 max = content.max + delta;
    if (m_Horizontal) {
        if (min.x > view.min.x)
            offset.x = view.min.x - min.x;
        else if (max.x < view.max.x)
            offset.x = view.max.x - max.x;
    }
    if (m_Vertical) {
        if (max.y < view.max.y)
            offset.y = view.max.y - max.y;
        else if (min.y > view.min.y)
            offset.y = view.min.y - min.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* content = m_Content.Get();
    if (!content) return;
    const Vector2 current = content->AnchoredPosition();
    // A locked axis keeps its present value, whatever the caller worked out for it.
    if (!m_Horizontal) position.x = current.x;
    if (!m_Vertical) position.y = current.y;
    if (position != current) content->SetAnchoredPosition(position);
}

// Uses the camera of the press for the whole drag, so the start and later cursor points are
// converted alike. Callers drop the event when this returns false.
bool ScrollRect::LocalCursor(const PointerEventData& eventData, Vector2& local) const {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(
        ViewRect(), eventData.Position, EventCameraOf(eventData.PointerPressRaycast), local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    // A press stops the glide at once, even if no drag follows.
    if (IsDragButton(eventData)) m_Velocity = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (!IsDragButton(eventData) || !IsActiveAndEnabled() || !m_Content.IsValid()) return;
    if (!LocalCursor(eventData, m_PointerStartLocalCursor)) return;
    // OnDrag measures from this pair of start points rather than adding up steps, so the content
    // stays under the pointer and no error builds up. m_Dragging comes last: a drag refused above
    // is then ignored by OnDrag throughout.
    m_ContentStartPosition = m_Content->AnchoredPosition();
    m_Dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (!m_Dragging || !IsDragButton(eventData) || !IsActiveAndEnabled() || !m_Content.IsValid()) return;
    Vector2 cursor;
    if (!LocalCursor(eventData, cursor)) return;
    Bounds view, content;
    UpdateBounds(view, content);
    Vector2 position = m_ContentStartPosition + (cursor - m_PointerStartLocalCursor);
    // The bounds show the content where it is now, so the offset is asked for the move still to be
    // made, not for the whole drag.
    const Vector2 offset = CalculateOffset(view, content, position - m_Content->AnchoredPosition());
    // This puts the content on the edge; the elastic case then lets part of the pull show. Pulled
    // 100 past the edge of a view of 100, offset is -100 and RubberDelta about -35, so the content
    // stands about 35 past it.
    position += offset;
    if (m_MovementType == ScrollMovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis)
            if (AxisOf(offset, axis) != 0.0f)
                AxisOf(position, axis) -= RubberDelta(AxisOf(offset, axis), AxisOf(view.Size(), axis));
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    // The velocity is kept: LateUpdate glides on with it.
    if (IsDragButton(eventData)) m_Dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActiveAndEnabled() || !m_Content.IsValid()) return;
    EnsureLayoutHasRebuilt();
    // The wheel turned away from the player shows what lies above: the content moves down.
    Vector2 delta{eventData.ScrollDelta.x, -eventData.ScrollDelta.y};
    // With one free axis the stronger wheel direction drives it: a delta of (3, 1) on a vertical
    // view becomes (0, 3).
    if (m_Vertical && !m_Horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (m_Horizontal && !m_Vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = m_Content->AnchoredPosition() + delta * m_ScrollSensitivity;
    // Only Clamped is held at the edge here; an Elastic view may pass it and is sprung back by
    // LateUpdate.
    if (m_MovementType == ScrollMovementType::Clamped) {
        Bounds view, content;
        UpdateBounds(view, content);
        position += CalculateOffset(view, content, position - m_Content->AnchoredPosition());
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    m_Dragging = false;
    m_Velocity = Vector2::Zero();
    // After enabling again, the first LateUpdate then announces the position and takes no velocity
    // from the movement in between.
    m_HasPrev = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* contentRect = m_Content.Get();
    if (!contentRect) return;
    EnsureLayoutHasRebuilt();
    Bounds view, content;
    UpdateBounds(view, content);
    // Unscaled time, so scrolling does not depend on the game's time scale.
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset(view, content, Vector2::Zero());
    // An offset alone is enough to run this, so content that was resized or moved past an edge
    // comes back without any velocity.
    if (!m_Dragging && dt > 0.0f && (offset != Vector2::Zero() || m_Velocity != Vector2::Zero())) {
        const Vector2 start = contentRect->AnchoredPosition();
        Vector2 position = start;
        for (int axis = 0; axis < 2; ++axis) {
            // A reference into m_Velocity: SmoothDamp takes over the glide's speed and leaves its
            // own there for the next frame.
            float& speed = AxisOf(m_Velocity, axis);
            if (m_MovementType == ScrollMovementType::Elastic && AxisOf(offset, axis) != 0.0f) {
                const float edge = AxisOf(start, axis) + AxisOf(offset, axis);
                AxisOf(position, axis) =
                    Mathf::SmoothDamp(AxisOf(start, axis), edge, speed, m_Elasticity, Mathf::Infinity, dt);
                // Settled: onto the edge exactly, so that no sliver of offset holds the next glide back.
                if (std::fabs(speed) < 1.0f) {
                    speed = 0.0f;
                    AxisOf(position, axis) = edge;
                }
            } else if (m_Inertia) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // at 0.1, a speed of 1000 falls to 100 in a second.
                speed *= std::pow(m_DecelerationRate, dt);
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                AxisOf(position, axis) += speed * dt;
            } else {
                speed = 0.0f;
            }
        }
        // The bounds were measured before the move, so the move is passed as the delta.
        if (m_MovementType == ScrollMovementType::Clamped) position += CalculateOffset(view, content, position - start);
        SetContentAnchoredPosition(position);
        // Measured again after the move, or the comparison below would store old bounds and
        // announce the same move once more next frame.
        UpdateBounds(view, content);
    }
    // While dragging, the velocity follows the content's speed since the last LateUpdate,
    // smoothed: at dt 0.02 the new value weighs a fifth. This must run before m_PrevPosition is
    // replaced below.
    if (m_Dragging && m_Inertia && dt > 0.0f && m_HasPrev) {
        const Vector2 newVelocity = (contentRect->AnchoredPosition() - m_PrevPosition) / dt;
        m_Velocity = Vector2::Lerp(m_Velocity, newVelocity, dt * 10.0f);
    }
    const Vector2 position = contentRect->AnchoredPosition();
    if (!m_HasPrev || view != m_PrevView || content != m_PrevContent || position != m_PrevPosition) {
        // Stored before the signal, so if a listener moves the content, the next LateUpdate sees
        // that as a new change.
        m_HasPrev = true;
        m_PrevView = view;
        m_PrevContent = content;
        m_PrevPosition = position;
        m_OnValueChanged.Emit(NormalizedPosition());
    }
}

// 0 shows the left or bottom end, 1 the right or top. With the view at 0..100 and the content at
// -50..250, 200 is hidden and the result is 50 / 200 = 0.25. With nothing hidden it can only be 0
// or 1.
float ScrollRect::NormalizedPositionOn(int axis) const {
    Bounds view, content;
    UpdateBounds(view, content);
    const float hidden = AxisOf(content.Size(), axis) - AxisOf(view.Size(), axis);
    if (hidden <= 0.0f) return AxisOf(view.min, axis) > AxisOf(content.min, axis) ? 1.0f : 0.0f;
    return (AxisOf(view.min, axis) - AxisOf(content.min, axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedPositionOn(position.x, 0);
    SetNormalizedPositionOn(position.y, 1);
}

// The reverse of NormalizedPositionOn: for 0.25 with 200 hidden and view.min 0, content.min must
// go to -50, and the anchored position shifts by the same distance. The value is not clamped, and
// an axis locked for the player moves too.
void ScrollRect::SetNormalizedPositionOn(float value, int axis) {
    RectTransform* contentRect = m_Content.Get();
    if (!contentRect) return;
    EnsureLayoutHasRebuilt();
    Bounds view, content;
    UpdateBounds(view, content);
    const float hidden = AxisOf(content.Size(), axis) - AxisOf(view.Size(), axis);
    const float targetMin = AxisOf(view.min, axis) - value * hidden;
    Vector2 position = contentRect->AnchoredPosition();
    const float moved = AxisOf(position, axis) + targetMin - AxisOf(content.min, axis);
    // A shift this small is skipped, and the velocity then stays as it was.
    if (std::fabs(AxisOf(position, axis) - moved) <= 0.01f) return;
    AxisOf(position, axis) = moved;
    contentRect->SetAnchoredPosition(position);
    // Stops the glide on this axis, which would otherwise carry the content away from the place
    // just set.
    AxisOf(m_Velocity, axis) = 0.0f;
}

}  // namespace engine
