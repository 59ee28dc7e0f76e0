// Looking a device model up in the quality list.
#include "framework/core/DeviceModelConfig.h"

#include "runtime/engine/device/SystemInfo.h"

namespace qk {

void DeviceModelConfig::RemoveDeviceModelAt(int index) {
    // The size is cast to int so that a negative index compares as a signed number; erasing shifts
    // the later entries down by one.
    if (index < 0 || index >= static_cast<int>(m_DeviceModels.size())) return;
    m_DeviceModels.erase(m_DeviceModels.begin() + index);
}

QualityLevelType DeviceModelConfig::GetDefaultQualityLevel() const {
    return QualityLevelFor(engine::SystemInfo::DeviceModel());
}

QualityLevelType DeviceModelConfig::QualityLevelFor(std::string_view deviceModel) const {
    // The comparison is exact and case-sensitive, and list order decides: a later entry with the
    // same name has no effect.
    for (const DeviceModel& model : m_DeviceModels)
        if (model.ModelName() == deviceModel) return model.QualityLevel();
    return QualityLevelType::Fastest;
}

}  // namespace qk
