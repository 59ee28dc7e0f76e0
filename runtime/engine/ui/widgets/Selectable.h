// Selectable: the base of the UI controls a pointer presses (buttons, toggles, sliders, input
// fields): the interactable flag, the state a pointer puts it in, and that state's look.
#pragma once

#include <cstdint>

#include "runtime/engine/math/Color.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"
#include "runtime/engine/ui/Graphic.h"
#include "runtime/engine/ui/UIBehaviour.h"
#include "runtime/engine/ui/events/EventHandlers.h"

namespace engine {

class TemplateFields;

// Disabled: not interactable (its own flag or a canvas group above). Pressed: a pointer went down on
// it and is still down. Selected: it is the event system's selected object. Highlighted: a pointer is
// over it. Normal: none of these. Earlier in this list wins.
enum class SelectionState : std::uint8_t { Normal, Highlighted, Pressed, Selected, Disabled };

// How the state shows: none, a tint over the target graphic, or a scale of the control's own object.
enum class SelectableTransition : std::uint8_t { None, ColorTint, Scale };

struct ColorBlock {
    Color NormalColor = Color::White();
    Color HighlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color PressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color SelectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color DisabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float ColorMultiplier = 1.0f;  // the state's colour is multiplied by it
    float FadeDuration = 0.1f;     // unscaled seconds; 0 changes at once

    Color For(SelectionState state) const;
};

// Factors on the scale the object had when the control woke up.
struct ScaleBlock {
    float NormalScale = 1.0f;
    float HighlightedScale = 1.0f;
    float PressedScale = 0.9f;
    float SelectedScale = 1.0f;
    float DisabledScale = 1.0f;
    float Duration = 0.1f;  // unscaled seconds; 0 changes at once

    float For(SelectionState state) const;
};

// Concrete controls derive from Behaviour<Self, Selectable>; overrides of the handlers and of the
// life-cycle calls below must call these. Only the left button (and touches) press.
class Selectable : public UIBehaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    bool Interactable() const { return m_Interactable; }
    void SetInteractable(bool interactable);
    // The own flag and every canvas group above (CanvasGroup interactable).
    bool IsInteractable() const;

    SelectableTransition Transition() const { return m_Transition; }
    void SetTransition(SelectableTransition transition);
    const ColorBlock& Colors() const { return m_Colors; }
    void SetColors(const ColorBlock& colors);
    const ScaleBlock& Scales() const { return m_Scales; }
    void SetScales(const ScaleBlock& scales);
    // The graphic the tint lies over; the graphic on the control's own object unless set.
    Graphic* TargetGraphic() const { return m_TargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    SelectionState CurrentSelectionState() const;
    // Makes this the event system's selected object (when there is a current event system).
    void Select();

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;

protected:
    Selectable() = default;
    // A copy keeps the settings; its target graphic is remapped into the copied tree.
    Selectable(const Selectable& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Runs the tint and scale fades and follows canvas groups that change interactivity.
    void Update() override;
    // No Behaviour of its own: its list is remapped and read (ReadSelectableFields) here.
    void RemapReferences(const ReferenceRemap& remap) override { ReferenceFields.Remap(*this, remap); }

    // The template fields every selectable has (InteractionRegistration.cpp).
    void ReadSelectableFields(TemplateFields& fields);

    static bool IsPressingButton(const PointerEventData& eventData) {
        return eventData.Button == PointerButton::Left;
    }
    // Active, enabled and interactable.
    bool MayAct() const { return IsActiveAndEnabled() && IsInteractable(); }
    bool IsPointerDown() const { return m_IsPointerDown; }

private:
    void EvaluateAndTransition(bool instant);
    // Fades to these looks (neutral ones where the transition does not use them).
    void StartFade(Color tint, float scale, float duration);
    void ApplyFade(float progress);

    Ref<Graphic> m_TargetGraphic;
    ColorBlock m_Colors;
    ScaleBlock m_Scales;
    SelectableTransition m_Transition = SelectableTransition::ColorTint;
    bool m_Interactable = true;
    bool m_GroupsAllowInteraction = true;  // as last seen, to refresh the look when groups change
    bool m_IsPointerInside = false;
    bool m_IsPointerDown = false;
    bool m_HasSelection = false;
    SelectionState m_ShownState = SelectionState::Normal;

    // The fade between two looks; "current" is what was last applied.
    Vector3 m_BaseScale = Vector3::One();
    Color m_TintCurrent = Color::White();
    Color m_TintFrom = Color::White();
    Color m_TintTo = Color::White();
    float m_ScaleCurrent = 1.0f;
    float m_ScaleFrom = 1.0f;
    float m_ScaleTo = 1.0f;
    float m_FadeElapsed = 0.0f;
    float m_FadeDuration = 0.0f;
    bool m_Fading = false;

public:
    static constexpr ReferenceFieldList ReferenceFields{ReferenceField{"targetGraphic", &Selectable::m_TargetGraphic}};
};

}  // namespace engine
