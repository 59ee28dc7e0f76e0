// One row of the device-quality list: a device model name and the rendering quality level it gets.
// The running device's own model comes from engine::SystemInfo::DeviceModel().
#pragma once

#include <cstdint>
#include <string>

namespace qk {

enum class QualityLevelType : std::uint8_t {
    Fastest = 0,
    Fast = 1,
    Simple = 2,
    Good = 3,
    Beautiful = 4,
    Fantastic = 5
};

struct DeviceModel {
    std::string m_DeviceName;
    std::string m_ModelName;
    QualityLevelType m_QualityLevel = QualityLevelType::Fastest;

    const std::string& ModelName() const { return m_ModelName; }
    QualityLevelType QualityLevel() const { return m_QualityLevel; }
};

}  // namespace qk
