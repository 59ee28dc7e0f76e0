// In-memory settings: names in key order, removal, copies.
// Nothing here touches a disk: Load and Save only succeed.
#include "runtime/appfw/setting/MemorySettingHelper.h"

namespace appfw {

std::vector<std::string> MemorySettingHelper::GetAllSettingNames() const {
    std::vector<std::string> names;
    names.reserve(m_Values.size());
    for (const auto& [name, value] : m_Values) names.push_back(name);
    return names;
}

bool MemorySettingHelper::RemoveSetting(std::string_view name) {
    auto it = m_Values.find(name);
    if (it == m_Values.end()) return false;
    m_Values.erase(it);
    return true;
}

bool MemorySettingHelper::CopySetting(std::string_view name, std::string_view copyName) {
    auto it = m_Values.find(name);
    if (it == m_Values.end()) return false;
    Value copy = it->second;
    m_Values.insert_or_assign(std::string(copyName), std::move(copy));
    return true;
}

}  // namespace appfw
