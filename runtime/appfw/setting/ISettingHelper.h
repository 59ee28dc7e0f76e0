// The storage behind the settings component: typed values under text keys, loaded once and written back
// on Save. The game chooses the helper (a settings file, the engine's key/value store, memory in tests).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace appfw {

class ISettingHelper {
public:
    virtual ~ISettingHelper() = default;

    // Number of settings, or -1 when the storage can not count its keys.
    virtual int Count() const = 0;
    // False when stored settings exist but can not be read (the helper then starts empty).
    virtual bool Load() = 0;
    // Makes every change durable; false when writing failed (the values in memory stay).
    virtual bool Save() = 0;

    // In a stable order; empty (with a warning) when the storage can not list its keys.
    virtual std::vector<std::string> GetAllSettingNames() const = 0;
    virtual bool HasSetting(std::string_view name) const = 0;
    // True when name holds a text (records are stored as text); false for a number, a flag or nothing.
    virtual bool HasString(std::string_view name) const = 0;
    // True when the setting existed.
    virtual bool RemoveSetting(std::string_view name) = 0;
    virtual void RemoveAllSettings() = 0;

    // Each getter answers defaultValue when the setting is missing (or holds a value it can not read).
    // A setter answering false refused the value (logged by the helper) and the old value stays.
    virtual bool GetBool(std::string_view name, bool defaultValue) const = 0;
    virtual void SetBool(std::string_view name, bool value) = 0;
    virtual int GetInt(std::string_view name, int defaultValue) const = 0;
    virtual void SetInt(std::string_view name, int value) = 0;
    virtual float GetFloat(std::string_view name, float defaultValue) const = 0;
    virtual bool SetFloat(std::string_view name, float value) = 0;
    virtual std::string GetString(std::string_view name, std::string_view defaultValue) const = 0;
    virtual bool SetString(std::string_view name, std::string_view value) = 0;
    // Stores a copy of the value of name, with its type, under copyName. Never refused for the value's
    // size or content (it is stored already); false only when name holds nothing.
    virtual bool CopySetting(std::string_view name, std::string_view copyName) = 0;
};

}  // namespace appfw
