// Selectable: the pointer and selection flags, the state they make, and the fades between looks.
#include "runtime/engine/ui/widgets/Selectable.h"

#include <algorithm>

#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/CanvasGroup.h"
#include "runtime/engine/ui/events/EventSystem.h"
#include "runtime/engine/ui/widgets/SelectableTint.h"

namespace engine {

// Turns pointer, selection and interactability flags into one state, and that state into a tint or
// a scale. The event handlers set a flag and call EvaluateAndTransition, which derives the state
// and, when it changed or an instant refresh is asked for, hands the target look to StartFade.
// Update then advances the fade, and ApplyFade writes the result to the target graphic or the
// object's scale. OnDisable clears the flags and the look; OnEnable reads the selection back from
// the event system. The two For lookups fall back to the normal entry.
Color ColorBlock::For(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted: return HighlightedColor;
        case SelectionState::Pressed: return PressedColor;
        case SelectionState::Selected: return SelectedColor;
        case SelectionState::Disabled: return DisabledColor;
        default: return NormalColor;
    }
}

float ScaleBlock::For(SelectionState state) const {
    switch (state) {
        case SelectionState::Highlighted: return HighlightedScale;
        case SelectionState::Pressed: return PressedScale;
        case SelectionState::Selected: return SelectedScale;
        case SelectionState::Disabled: return DisabledScale;
        default: return NormalScale;
    }
}

Selectable::Selectable(const Selectable& other)
    : UIBehaviour(other),
      m_TargetGraphic(other.m_TargetGraphic),
      m_Colors(other.m_Colors),
      m_Scales(other.m_Scales),
      m_Transition(other.m_Transition),
      m_Interactable(other.m_Interactable) {}

void Selectable::SetInteractable(bool interactable) {
    if (interactable == m_Interactable) return;
    // Stored before the selection is dropped, so that an evaluation set off by the deselection
    // already yields Disabled.
    m_Interactable = interactable;
    EventSystem* system = EventSystem::Current();
    if (!interactable && system && system->CurrentSelectedGameObject() == &gameObject() && !system->AlreadySelecting())
        system->SetSelectedGameObject(nullptr);
    EvaluateAndTransition(false);
}

bool Selectable::IsInteractable() const {
    return m_Interactable && CanvasGroup::Resolve(gameObject()).interactable;
}

void Selectable::SetTransition(SelectableTransition transition) {
    if (transition == m_Transition) return;
    // With None, EvaluateAndTransition applies no look, so without this reset a pressed scale of
    // 0.9 would stay on after switching to None.
    StartFade(Color::White(), 1.0f, 0.0f);  // the old look goes
    m_Transition = transition;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    m_Colors = colors;
    EvaluateAndTransition(true);
}

void Selectable::SetScales(const ScaleBlock& scales) {
    m_Scales = scales;
    EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    if (graphic == m_TargetGraphic.Get()) return;
    // Has to come before the reference changes, since ApplyFade tints whatever m_TargetGraphic
    // points to. It also leaves the current tint white, so the new target receives its tint as a
    // change. The scale is passed unchanged.
    StartFade(Color::White(), m_ScaleCurrent, 0.0f);  // untint the old target
    m_TargetGraphic = graphic;
    EvaluateAndTransition(true);
}

SelectionState Selectable::CurrentSelectionState() const {
    // The order of the tests is the priority: a selected control under a held pointer is Pressed,
    // and falls back to Selected on release.
    if (!IsInteractable()) return SelectionState::Disabled;
    if (m_IsPointerDown) return SelectionState::Pressed;
    if (m_HasSelection) return SelectionState::Selected;
    if (m_IsPointerInside) return SelectionState::Highlighted;
    return SelectionState::Normal;
}

void Selectable::Select() {
    EventSystem* system = EventSystem::Current();
    if (system && !system->AlreadySelecting()) system->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(PointerEventData& eventData) {
    if (!IsPressingButton(eventData)) return;
    if (MayAct()) Select();
    // Recorded even when the control is not interactable: it reads Disabled for now, and shows
    // Pressed if it becomes interactable while still held.
    m_IsPointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
    if (!IsPressingButton(eventData)) return;
    m_IsPointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    m_IsPointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    m_IsPointerInside = false;
    EvaluateAndTransition(false);
}

void Selectable::OnSelect(BaseEventData&) {
    m_HasSelection = true;
    EvaluateAndTransition(false);
}

void Selectable::OnDeselect(BaseEventData&) {
    m_HasSelection = false;
    EvaluateAndTransition(false);
}

void Selectable::Awake() {
    if (!m_TargetGraphic.IsValid()) m_TargetGraphic = GetComponent<Graphic>();
    // The scale factors multiply this value, so an object at 2 with a factor of 0.9 shows at 1.8,
    // and a factor of 1 restores it.
    m_BaseScale = transform().LocalScale();
}

void Selectable::OnEnable() {
    m_GroupsAllowInteraction = CanvasGroup::Resolve(gameObject()).interactable;
    const EventSystem* system = EventSystem::Current();
    m_HasSelection = system && system->CurrentSelectedGameObject() == &gameObject();
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    m_IsPointerInside = false;
    m_IsPointerDown = false;
    m_HasSelection = false;
    StartFade(Color::White(), 1.0f, 0.0f);
    m_ShownState = SelectionState::Normal;
}

void Selectable::Update() {
    // Polled and compared with the last answer, so a group above that turns interaction off starts
    // the change to Disabled at the next update.
    const bool allowed = CanvasGroup::Resolve(gameObject()).interactable;
    if (allowed != m_GroupsAllowInteraction) {
        m_GroupsAllowInteraction = allowed;
        EvaluateAndTransition(false);
    }
    if (!m_Fading) return;
    m_FadeElapsed += Time::UnscaledDeltaTime();
    ApplyFade(m_FadeDuration > 0.0f ? std::min(1.0f, m_FadeElapsed / m_FadeDuration) : 1.0f);
}

void Selectable::EvaluateAndTransition(bool instant) {
    const SelectionState state = CurrentSelectionState();
    // An instant call goes through even for the same state, since new colours, scales or a new
    // target must show although the state stayed.
    if (state == m_ShownState && !instant) return;
    m_ShownState = state;
    switch (m_Transition) {
        case SelectableTransition::ColorTint:
            StartFade(m_Colors.For(state) * m_Colors.ColorMultiplier, 1.0f, instant ? 0.0f : m_Colors.FadeDuration);
            break;
        case SelectableTransition::Scale:
            StartFade(Color::White(), m_Scales.For(state), instant ? 0.0f : m_Scales.Duration);
            break;
        case SelectableTransition::None:
            break;
    }
}

void Selectable::StartFade(Color tint, float scale, float duration) {
    // Starting from the look last applied keeps an interrupted fade smooth: a press towards 0.9
    // released halfway, at 0.95, returns to 1 from there without a jump.
    m_TintFrom = m_TintCurrent;
    m_TintTo = tint;
    m_ScaleFrom = m_ScaleCurrent;
    m_ScaleTo = scale;
    m_FadeElapsed = 0.0f;
    m_FadeDuration = duration;
    m_Fading = duration > 0.0f;
    if (!m_Fading) ApplyFade(1.0f);
}

void Selectable::ApplyFade(float progress) {
    if (progress >= 1.0f) m_Fading = false;
    const Color tint = Color::Lerp(m_TintFrom, m_TintTo, progress);
    if (tint != m_TintCurrent) {
        m_TintCurrent = tint;
        if (Graphic* target = m_TargetGraphic.Get()) {
            GameObject& object = target->gameObject();
            auto* effect = object.GetComponent<SelectableTint>();
            // The component is added only once a tint other than white is needed; after that it
            // stays and is set back to white instead of being removed.
            if (!effect && tint != Color::White()) effect = &object.AddComponent<SelectableTint>();
            if (effect) effect->SetTint(tint);
        }
    }
    const float scale = m_ScaleFrom + (m_ScaleTo - m_ScaleFrom) * progress;
    if (scale != m_ScaleCurrent) {
        m_ScaleCurrent = scale;
        transform().SetLocalScale(m_BaseScale * scale);
    }
}

}  // namespace engine
