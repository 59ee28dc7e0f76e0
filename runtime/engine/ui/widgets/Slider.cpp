// Slider values, their display through anchors, and pointer presses and drags along the track.
#include "runtime/engine/ui/widgets/Slider.h"

#include <algorithm>

#include "runtime/engine/math/Mathf.h"
#include "runtime/engine/ui/RectTransformUtility.h"
#include "runtime/engine/ui/events/BaseRaycaster.h"

namespace engine {
namespace {

// Keeps a value inside its bounds and shows it by moving anchors. Presses on the track and drags
// go through UpdateDrag, which turns the pointer's place into a share from 0 to 1;
// SetNormalizedValue maps that to the value range, and Set clamps it, stores it, updates the
// rectangles and notifies listeners. Changes to the bounds or to rounding pass the stored value
// through Set again. An axis index, 0 for x and 1 for y, lets the same code serve horizontal and
// vertical sliders.
float& AxisOf(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float AxisOf(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

Slider::Slider(const Slider& other)
    : Behaviour(other),
      m_FillRect(other.m_FillRect),
      m_HandleRect(other.m_HandleRect),
      m_Direction(other.m_Direction),
      m_MinValue(other.m_MinValue),
      m_MaxValue(other.m_MaxValue),
      m_Value(other.m_Value),
      m_WholeNumbers(other.m_WholeNumbers) {}

void Slider::SetFillRect(RectTransform* rect) {
    m_FillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    m_HandleRect = rect;
    UpdateVisuals();
}

void Slider::SetDirection(SliderDirection direction) {
    m_Direction = direction;
    UpdateVisuals();
}

void Slider::SetMinValue(float value) {
    m_MinValue = value;
    Set(m_Value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    m_MaxValue = value;
    Set(m_Value, true);
    // Still needed when Set returns early: with a minimum of 0 and a value of 1, raising the
    // maximum from 1 to 2 keeps the value but moves its place from 1 to 0.5.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    m_WholeNumbers = whole;
    Set(m_Value, true);
    UpdateVisuals();
}

float Slider::ClampValue(float value) const {
    // The bounds are put in order first, so a minimum above the maximum still gives a valid range
    // to clamp to.
    const float clamped = Mathf::Clamp(value, std::min(m_MinValue, m_MaxValue), std::max(m_MinValue, m_MaxValue));
    return m_WholeNumbers ? Mathf::Round(clamped) : clamped;
}

void Slider::Set(float value, bool sendCallback) {
    const float clamped = ClampValue(value);
    if (clamped == m_Value) return;
    m_Value = clamped;
    // The value is stored and shown before the signal goes out, so a listener that reads Value or
    // calls SetValue works on the new state.
    UpdateVisuals();
    if (sendCallback) m_OnValueChanged.Emit(m_Value);
}

float Slider::NormalizedValue() const {
    if (m_MinValue == m_MaxValue) return 0.0f;
    return Mathf::InverseLerp(m_MinValue, m_MaxValue, m_Value);
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(m_MinValue, m_MaxValue, value)); }

int Slider::Axis() const {
    return m_Direction == SliderDirection::LeftToRight || m_Direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
    return m_Direction == SliderDirection::RightToLeft || m_Direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
    const int axis = Axis();
    const float n = NormalizedValue();
    if (RectTransform* fill = m_FillRect.Get()) {
        Vector2 min = Vector2::Zero();
        Vector2 max = Vector2::One();
        // At 0.25 the fill spans 0 to 0.25, or 0.75 to 1 when reversed; the other axis keeps the
        // full 0 to 1.
        if (Reversed())
            AxisOf(min, axis) = 1.0f - n;
        else
            AxisOf(max, axis) = n;
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = m_HandleRect.Get()) {
        Vector2 min = Vector2::Zero();
        Vector2 max = Vector2::One();
        AxisOf(min, axis) = AxisOf(max, axis) = Reversed() ? 1.0f - n : n;
        handle->SetAnchors(min, max);
    }
}

RectTransform* Slider::TrackRect() const {
    if (const RectTransform* handle = m_HandleRect.Get()) return handle->ParentRectTransform();
    if (const RectTransform* fill = m_FillRect.Get()) return fill->ParentRectTransform();
    return nullptr;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    const RectTransform* track = TrackRect();
    if (!track) return;
    const int axis = Axis();
    const Rect area = track->GetRect();
    const float length = AxisOf(area.Size(), axis);
    if (length <= 0.0f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.Position,
                                                                  EventCameraOf(eventData.PointerPressRaycast), local))
        return;
    // On a track 200 long that starts at -100, a cursor at 60 with a grab offset of 10 gives (60 +
    // 100 - 10) / 200 = 0.75, or 0.25 reversed.
    const float along = Mathf::Clamp01((AxisOf(local - area.Position() - m_Offset, axis)) / length);
    SetNormalizedValue(Reversed() ? 1.0f - along : along);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayAct() || !IsPressingButton(eventData)) return;
    Selectable::OnPointerDown(eventData);
    m_Offset = Vector2::Zero();
    const Camera* view = EventCameraOf(eventData.PointerPressRaycast);
    const RectTransform* handle = m_HandleRect.Get();
    Vector2 local;
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.Position, view) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.Position, view, local)) {
        // A grab leaves the value alone; keeping the distance from the handle's centre stops the
        // handle from jumping to the pointer at the first drag.
        m_Offset = local - handle->GetRect().Center();
    } else {
        UpdateDrag(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayAct() && IsPressingButton(eventData)) UpdateDrag(eventData);
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.UseDragThreshold = false; }

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the stored value into range without telling listeners; the redraw after it covers a
    // value that was already in range, where Set returns early.
    Set(m_Value, false);
    UpdateVisuals();
}

}  // namespace engine
