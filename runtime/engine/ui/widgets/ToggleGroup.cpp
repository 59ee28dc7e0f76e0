// The exclusivity rules of a toggle group.
#include "runtime/engine/ui/widgets/ToggleGroup.h"

#include <algorithm>

#include "runtime/engine/ui/widgets/Toggle.h"

namespace engine {

// Holds the members in joining order and keeps them exclusive by calling Toggle::Set on them. Set
// calls back into NotifyToggleOn when a toggle comes on, having written its own state first, so
// the others see one toggle on and may go off. Joining twice leaves a single entry.
void ToggleGroup::RegisterToggle(Toggle& toggle) {
    if (std::find(m_Toggles.begin(), m_Toggles.end(), &toggle) == m_Toggles.end()) m_Toggles.push_back(&toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) { std::erase(m_Toggles, &toggle); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Index loop: a listener may switch toggles of this group (never adds members while enabled).
    for (std::size_t i = 0; i < m_Toggles.size(); ++i)
        if (m_Toggles[i] != &toggle) m_Toggles[i]->Set(false, sendCallback);
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(m_Toggles.begin(), m_Toggles.end(), [](const Toggle* t) { return t->IsOn(); });
}

void ToggleGroup::ActiveToggles(std::vector<Toggle*>& out) const {
    out.clear();
    for (Toggle* toggle : m_Toggles)
        if (toggle->IsOn()) out.push_back(toggle);
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    const auto it = std::find_if(m_Toggles.begin(), m_Toggles.end(), [](const Toggle* t) { return t->IsOn(); });
    return it == m_Toggles.end() ? nullptr : *it;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allow = m_AllowSwitchOff;
    // Lifted during the loop; otherwise the last member on would find no other on and switch
    // itself back.
    m_AllowSwitchOff = true;
    for (std::size_t i = 0; i < m_Toggles.size(); ++i) m_Toggles[i]->Set(false, sendCallback);
    m_AllowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
    if (m_AllowSwitchOff || m_Toggles.empty()) return;
    Toggle* first = GetFirstActiveToggle();
    if (!first) {
        // Set then takes the group path itself, so no separate NotifyToggleOn is needed.
        m_Toggles.front()->SetIsOn(true);
        return;
    }
    // With members 2 and 4 on, 2 stays on and 4 goes off.
    NotifyToggleOn(*first);
}

}  // namespace engine
