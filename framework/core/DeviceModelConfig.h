// The device-quality list: device model names with the rendering quality level each gets, and the
// level of the running device. Nothing at run time applies it; launch's quality step only logs.
#pragma once

#include <string_view>
#include <vector>

#include "framework/core/DeviceModel.h"

namespace qk {

class DeviceModelConfig {
public:
    const std::vector<DeviceModel>& GetDeviceModels() const { return m_DeviceModels; }
    // Appends an empty entry.
    void NewDeviceModel() { m_DeviceModels.emplace_back(); }
    // An index outside the list changes nothing.
    void RemoveDeviceModelAt(int index);
    // The level of the first entry whose model name is the running device's model; Fastest for none.
    QualityLevelType GetDefaultQualityLevel() const;
    // The same for a given device model name.
    QualityLevelType QualityLevelFor(std::string_view deviceModel) const;

    std::vector<DeviceModel> m_DeviceModels;
};

}  // namespace qk
