// The remote-configuration store: deliveries parsed into keyed entries, typed reads with defaults.
#include "framework/platform/PlatformRemoteConfig.h"

#include "framework/core/QKDebug.h"
#include "framework/platform/ValueText.h"
#include "runtime/engine/core/Log.h"

namespace qk {

// The store is created before the text is parsed, so a delivery that cannot be read leaves the
// earlier entries as they were, or an empty store if there were none.
void PlatformRemoteConfig::FireBaseRemoteConfigData(std::string_view dataStr) {
    if (!mConfigData) mConfigData.emplace();
    QKDebug::LogI("{0}-{1}", std::string("RemoteConfig"), std::string(dataStr));
    const std::optional<FBCDataList> list = QKModelBase::Create<FBCDataList>(dataStr);
    if (!list) return;
    for (const FBCData& entry : list->mValue) {
        // The delivered entry replaces the stored one whole, kept typed values included, so a
        // number parsed from the old text does not outlive it. When a delivery holds a key twice,
        // the later entry wins.
        if (!entry.mKey.empty()) mConfigData->insert_or_assign(entry.mKey, entry);
    }
}

FBCData* PlatformRemoteConfig::GetFBCData(std::string_view key) {
    if (!mConfigData) return nullptr;
    const auto found = mConfigData->find(key);
    return found == mConfigData->end() ? nullptr : &found->second;
}

// Int() keeps its parsed result in the stored entry, which is why the typed readers go through
// GetFBCData and are not const.
int PlatformRemoteConfig::GetConfigInt(std::string_view key) {
    FBCData* entry = GetFBCData(key);
    return entry ? entry->Int() : 0;
}

std::int64_t PlatformRemoteConfig::GetConfigLong(std::string_view key) {
    FBCData* entry = GetFBCData(key);
    return entry ? entry->Long() : 0;
}

double PlatformRemoteConfig::GetConfigDouble(std::string_view key) {
    FBCData* entry = GetFBCData(key);
    return entry ? entry->Double() : 0.0;
}

bool PlatformRemoteConfig::GetConfigBool(std::string_view key) {
    FBCData* entry = GetFBCData(key);
    return entry ? entry->Bool() : false;
}

std::string PlatformRemoteConfig::GetConfigStr(std::string_view key) const {
    if (!mConfigData) return {};
    const auto found = mConfigData->find(key);
    return found == mConfigData->end() ? std::string() : found->second.mValue;
}

std::int64_t PlatformRemoteConfig::GetConfigOldLong(std::string_view key) const {
    const std::string text = GetConfigStr(key);
    if (text.empty()) return 0;
    // The text is parsed anew on each call, past the entry's kept fields, so an unreadable text
    // such as "abc" is logged every time, where Long() logs at most once for an entry.
    const std::optional<std::int64_t> value = ValueText::ToLong(text);
    if (!value) {
        engine::Log::Warning("Remote configuration '" + std::string(key) + "': the value '" + text +
                             "' is not a whole number; 0 is used.");
    }
    return value.value_or(0);
}

}  // namespace qk
