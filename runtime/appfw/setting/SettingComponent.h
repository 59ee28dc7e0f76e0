// The framework's settings component: the player's progress and choices as typed values and JSON records
// under text keys, kept by a pluggable helper and made durable by Save.
#pragma once

#include <memory>
#include <set>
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
    bool HasString(std::string_view name) const { return m_Helper->HasString(name); }
    bool RemoveSetting(std::string_view name) { return Writable(name) && m_Helper->RemoveSetting(name); }
    void RemoveAllSettings() { m_Helper->RemoveAllSettings(); }

    // The setters answer false when the value was not stored (the helper refused it, or the name is
    // held); the old value stays.
    bool GetBool(std::string_view name, bool defaultValue = false) const { return m_Helper->GetBool(name, defaultValue); }
    void SetBool(std::string_view name, bool value) {
        if (Writable(name)) m_Helper->SetBool(name, value);
    }
    int GetInt(std::string_view name, int defaultValue = 0) const { return m_Helper->GetInt(name, defaultValue); }
    void SetInt(std::string_view name, int value) {
        if (Writable(name)) m_Helper->SetInt(name, value);
    }
    float GetFloat(std::string_view name, float defaultValue = 0.0f) const { return m_Helper->GetFloat(name, defaultValue); }
    bool SetFloat(std::string_view name, float value) { return Writable(name) && m_Helper->SetFloat(name, value); }
    std::string GetString(std::string_view name, std::string_view defaultValue = {}) const {
        return m_Helper->GetString(name, defaultValue);
    }
    bool SetString(std::string_view name, std::string_view value) {
        return Writable(name) && m_Helper->SetString(name, value);
    }
    // See ISettingHelper::CopySetting.
    bool CopySetting(std::string_view name, std::string_view copyName) {
        return Writable(copyName) && m_Helper->CopySetting(name, copyName);
    }

    // Keeps what is stored under name as it is for the rest of the run: every write and removal of it
    // is refused and logged. For a saved record that does not read and could not be copied aside, so
    // that defaults never replace the only copy of the player's data.
    void Hold(std::string_view name);
    bool IsHeld(std::string_view name) const { return m_Held.find(name) != m_Held.end(); }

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
    bool SetObject(std::string_view name, const T& value) {
        return SetString(name, SettingObjectCodec<T>::Write(value));
    }

private:
    static void LogUnreadable(std::string_view name);
    // False, logged, when name is held.
    bool Writable(std::string_view name) const;

    std::unique_ptr<ISettingHelper> m_Helper;
    std::set<std::string, std::less<>> m_Held;
};

}  // namespace appfw
