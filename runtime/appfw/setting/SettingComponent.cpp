// Settings component: the helper check, held names and the one log line of unreadable records.
// Record reading itself is a template in the header, per record type.
#include "runtime/appfw/setting/SettingComponent.h"

#include <cassert>

#include "runtime/engine/core/Log.h"

namespace appfw {

SettingComponent::SettingComponent(std::unique_ptr<ISettingHelper> helper) : m_Helper(std::move(helper)) {
    assert(m_Helper && "the settings component needs a helper");
}

void SettingComponent::Hold(std::string_view name) { m_Held.emplace(name); }

bool SettingComponent::Writable(std::string_view name) const {
    if (!IsHeld(name)) return true;
    engine::Log::Error("Settings: '" + std::string(name) + "' holds an unreadable record that could not be kept " +
                       "aside; it is not replaced.");
    return false;
}

void SettingComponent::LogUnreadable(std::string_view name) {
    engine::Log::Error("Settings: the record under '" + std::string(name) + "' can not be read.");
}

}  // namespace appfw
