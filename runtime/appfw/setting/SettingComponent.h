// The framework's settings component: the player's progress and choices as typed values and JSON records
// under text keys, kept by a pluggable helper and made durable by Save.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/appfw/setting/ISettingHelper.h"
#include "runtime/appfw/setting/SettingObjectCodec.h"

namespace appfw {

enum class SettingReadResult { Read, Missing, Unreadable };

// Main thread only. Every call goes to the helper given at construction (never null).
class SettingComponent {
public:
    explicit SettingComponent(std::unique_ptr<ISettingHelper> helper);

    ISettingHelper& Helper() const { return *m_Helper; }

    int Count() const { return m_Helper->Count(); }
    bool Load() { return m_Helper->Load(); }
    bool Save() { return m_Helper->Save(); }
    std::vector<std::string> GetAllSettingNames() const { return m_Helper->GetAllSettingNames(); }
    bool HasSetting(std::string_view name) const { return m_Helper->HasSetting(name); }
    bool RemoveSetting(std::string_view name) { return m_Helper->RemoveSetting(name); }
    void RemoveAllSettings() { m_Helper->RemoveAllSettings(); }

    bool GetBool(std::string_view name, bool defaultValue = false) const { return m_Helper->GetBool(name, defaultValue); }
    void SetBool(std::string_view name, bool value) { m_Helper->SetBool(name, value); }
    int GetInt(std::string_view name, int defaultValue = 0) const { return m_Helper->GetInt(name, defaultValue); }
    void SetInt(std::string_view name, int value) { m_Helper->SetInt(name, value); }
    float GetFloat(std::string_view name, float defaultValue = 0.0f) const { return m_Helper->GetFloat(name, defaultValue); }
    void SetFloat(std::string_view name, float value) { m_Helper->SetFloat(name, value); }
    std::string GetString(std::string_view name, std::string_view defaultValue = {}) const {
        return m_Helper->GetString(name, defaultValue);
    }
    void SetString(std::string_view name, std::string_view value) { m_Helper->SetString(name, value); }

    // Reads the record stored under name. Unreadable text is logged with the key; the caller decides
    // what to keep (a service may set the text aside before it writes a fresh record).
    template <class T>
    SettingReadResult TryGetObject(std::string_view name, T& value) const {
        if (!m_Helper->HasSetting(name)) return SettingReadResult::Missing;
        if (SettingObjectCodec<T>::Read(m_Helper->GetString(name, {}), value)) return SettingReadResult::Read;
        LogUnreadable(name);
        return SettingReadResult::Unreadable;
    }
    // The stored record, or a new T when it is missing or unreadable.
    template <class T>
    T GetObject(std::string_view name) const {
        return GetObject<T>(name, T());
    }
    // The stored record, or defaultObject when it is missing or unreadable.
    template <class T>
    T GetObject(std::string_view name, T defaultObject) const {
        T value = defaultObject;
        return TryGetObject(name, value) == SettingReadResult::Read ? value : defaultObject;
    }
    template <class T>
    void SetObject(std::string_view name, const T& value) {
        m_Helper->SetString(name, SettingObjectCodec<T>::Write(value));
    }

private:
    static void LogUnreadable(std::string_view name);

    std::unique_ptr<ISettingHelper> m_Helper;
};

}  // namespace appfw
