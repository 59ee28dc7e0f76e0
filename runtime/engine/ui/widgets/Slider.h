// Slider: a selectable value between a minimum and a maximum that a press or a drag along its
// track sets, shown by a fill rectangle and a handle rectangle anchored at the value.
#pragma once

#include <cstdint>

#include "runtime/engine/core/Signal.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/RectTransform.h"
#include "runtime/engine/ui/widgets/Selectable.h"

namespace engine {

class TemplateFields;

enum class SliderDirection : std::uint8_t { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// The fill's anchors span from the track's start to the value (its offsets stay as the template has
// them), the handle's anchors sit at the value. The track is the parent of the handle (or, without a
// handle, of the fill): a press there moves the value to the pointer, a press on the handle grabs it
// where it was pressed, and a drag follows the pointer without a threshold.
class Slider final : public Behaviour<Slider, Selectable>, public IDragHandler, public IInitializePotentialDragHandler {
public:
    Slider() = default;
    // A copy keeps the settings and its rectangles (remapped into the copied tree), no listeners.
    Slider(const Slider& other);

    // Template fields, listed in InteractionRegistration.cpp.
    void ReadFields(TemplateFields& fields);

    RectTransform* FillRect() const { return m_FillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* HandleRect() const { return m_HandleRect.Get(); }
    void SetHandleRect(RectTransform* rect);
    SliderDirection Direction() const { return m_Direction; }
    void SetDirection(SliderDirection direction);

    // Changing a bound or whole numbers re-clamps the value (with a notice when it moves).
    float MinValue() const { return m_MinValue; }  // default 0
    void SetMinValue(float value);
    float MaxValue() const { return m_MaxValue; }  // default 1
    void SetMaxValue(float value);
    // Values round to whole numbers (halves to even).
    bool WholeNumbers() const { return m_WholeNumbers; }
    void SetWholeNumbers(bool whole);

    float Value() const { return m_Value; }
    // Clamped (and rounded); fires OnValueChanged when the stored value changed.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at the minimum, 1 at the maximum (0 when they are equal).
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    Signal<float>& OnValueChanged() { return m_OnValueChanged; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool sendCallback);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    RectTransform* TrackRect() const;
    int Axis() const;
    bool Reversed() const;

    Ref<RectTransform> m_FillRect;
    Ref<RectTransform> m_HandleRect;
    Signal<float> m_OnValueChanged;
    SliderDirection m_Direction = SliderDirection::LeftToRight;
    float m_MinValue = 0.0f;
    float m_MaxValue = 1.0f;
    float m_Value = 0.0f;
    bool m_WholeNumbers = false;
    Vector2 m_Offset;  // where the handle was grabbed, from its centre

public:
    // Template references: read by ReadFields, remapped on every copy.
    static constexpr ReferenceFieldList ReferenceFields{
        ReferenceField{"fillRect", &Slider::m_FillRect},
        ReferenceField{"handleRect", &Slider::m_HandleRect}};
};

}  // namespace engine
