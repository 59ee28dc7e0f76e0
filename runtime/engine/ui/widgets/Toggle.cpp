// Toggle switching, its check graphic and its membership of a group.
#include "runtime/engine/ui/widgets/Toggle.h"

namespace engine {

// Keeps a toggle's on state, its check graphic and its group in step. Clicks and public setters go
// through Set, which writes the state, lets the group adjust it, then updates the graphic and
// notifies listeners if the value really changed. Enabling joins the stored group and disabling
// leaves it, so group rules apply between those two.
Toggle::Toggle(const Toggle& other)
    : Behaviour(other), m_Group(other.m_Group), m_CheckGraphic(other.m_CheckGraphic), m_IsOn(other.m_IsOn) {}

bool Toggle::InLiveGroup() const {
    const ToggleGroup* group = m_Group.Get();
    return group && group->IsActiveAndEnabled() && IsActiveAndEnabled();
}

void Toggle::Set(bool value, bool sendCallback) {
    const bool old = m_IsOn;
    m_IsOn = value;
    if (InLiveGroup()) {
        ToggleGroup& group = *m_Group;
        // Switching off the last toggle that is on lands here with none on: the state goes back to
        // true, equals old, and no notice is sent.
        if (m_IsOn || (!group.AnyTogglesOn() && !group.AllowSwitchOff())) {
            m_IsOn = true;
            group.NotifyToggleOn(*this, sendCallback);
        }
    }
    if (m_IsOn == old) return;
    ShowCheck();
    if (sendCallback) m_OnValueChanged.Emit(m_IsOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (ToggleGroup* old = m_Group.Get(); old && old != group) old->UnregisterToggle(*this);
    m_Group = group;
    if (!group || !IsActiveAndEnabled()) return;
    group->RegisterToggle(*this);
    if (m_IsOn && group->IsActiveAndEnabled()) group->NotifyToggleOn(*this);
}

void Toggle::SetCheckGraphic(Graphic* graphic) {
    m_CheckGraphic = graphic;
    ShowCheck();
}

void Toggle::ShowCheck() const {
    if (Graphic* check = m_CheckGraphic.Get()) check->SetEnabled(m_IsOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (IsPressingButton(eventData) && MayAct()) SetIsOn(!m_IsOn);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    // Passing the stored group again registers the toggle, which a disabled toggle's SetGroup
    // skips.
    SetGroup(m_Group.Get());
    ShowCheck();
}

void Toggle::OnDisable() {
    if (ToggleGroup* group = m_Group.Get()) group->UnregisterToggle(*this);
    Selectable::OnDisable();
}

}  // namespace engine
