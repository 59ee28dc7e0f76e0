// The platform component's store of remote-configuration entries delivered by the SDK, with readers
// that answer a default for a missing key.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "framework/platform/PlatformRecords.h"

namespace qk {

// Empty until the first delivery; later deliveries replace the entries of equal keys. Main thread only.
class PlatformRemoteConfig {
public:
    // A delivery {"mValue":[{"mKey":..., "mValue":...}, ...]}: every entry with a key is kept under it.
    void FireBaseRemoteConfigData(std::string_view dataStr);
    int GetConfigInt(std::string_view key);
    std::int64_t GetConfigLong(std::string_view key);
    double GetConfigDouble(std::string_view key);
    bool GetConfigBool(std::string_view key);
    std::string GetConfigStr(std::string_view key) const;
    // The raw value, for an entry that holds JSON; "" when missing.
    std::string GetConfigJson(std::string_view key) const { return GetConfigStr(key); }
    // The raw text read as a 64-bit number (a time); 0 when missing, empty or not a number (logged).
    std::int64_t GetConfigOldLong(std::string_view key) const;
    // Valid until the next delivery.
    FBCData* GetFBCData(std::string_view key);

private:
    std::optional<std::map<std::string, FBCData, std::less<>>> mConfigData;
};

}  // namespace qk
