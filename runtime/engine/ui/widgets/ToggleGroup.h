// ToggleGroup: keeps the toggles that belong to it exclusive: switching one on switches the others
// off; without "allow switch off" exactly one stays on.
#pragma once

#include <vector>

#include "runtime/engine/ui/UIBehaviour.h"

namespace engine {

class TemplateFields;

class Toggle;

// Toggles join while they are enabled with this group set (Toggle::SetGroup), in the order they
// joined. Main thread only.
class ToggleGroup final : public Behaviour<ToggleGroup, UIBehaviour> {
public:
    ToggleGroup() = default;
    // A copy starts with no members; the copied toggles join it as they are enabled.
    ToggleGroup(const ToggleGroup& other) : Behaviour(other), m_AllowSwitchOff(other.m_AllowSwitchOff) {}

    // Template fields, listed in InteractionRegistration.cpp.
    void ReadFields(TemplateFields& fields);

    // Off (default): the toggle that is on cannot be switched off by itself, and the group switches
    // its first toggle on when none is.
    bool AllowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool allow) { m_AllowSwitchOff = allow; }

    // Switches every other member off (with their notices when `sendCallback`).
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    // The members that are on, in joining order; `out` is cleared first.
    void ActiveToggles(std::vector<Toggle*>& out) const;
    Toggle* GetFirstActiveToggle() const;
    // Every member off, even without "allow switch off" (the caller switches one on next).
    void SetAllTogglesOff(bool sendCallback = true);
    // Without "allow switch off": the first member on when none is, and only the first of those on.
    void EnsureValidState();

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

protected:
    void OnEnable() override { EnsureValidState(); }
    void Start() override { EnsureValidState(); }

private:
    std::vector<Toggle*> m_Toggles;  // enabled members; each leaves in its OnDisable
    bool m_AllowSwitchOff = false;
};

}  // namespace engine
