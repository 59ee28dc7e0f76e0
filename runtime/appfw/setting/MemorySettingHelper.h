// A settings helper that keeps everything in memory: for tests and headless tools. Each value keeps its
// type; reading it as another type gives the default, as the engine's key/value store does.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "runtime/appfw/setting/ISettingHelper.h"

namespace appfw {

class MemorySettingHelper final : public ISettingHelper {
public:
    using Value = std::variant<bool, int, float, std::string>;
    using ValueTable = std::map<std::string, Value, std::less<>>;

    int Count() const override { return static_cast<int>(m_Values.size()); }
    bool Load() override { return true; }
    bool Save() override {
        ++m_SaveCount;
        return true;
    }
    // How many times Save was called: lets tests check when the game flushes its settings.
    int SaveCount() const { return m_SaveCount; }

    std::vector<std::string> GetAllSettingNames() const override;
    bool HasSetting(std::string_view name) const override { return m_Values.find(name) != m_Values.end(); }
    bool HasString(std::string_view name) const override {
        const auto it = m_Values.find(name);
        return it != m_Values.end() && std::holds_alternative<std::string>(it->second);
    }
    bool RemoveSetting(std::string_view name) override;
    void RemoveAllSettings() override { m_Values.clear(); }

    bool GetBool(std::string_view name, bool defaultValue) const override { return Get(name, defaultValue); }
    void SetBool(std::string_view name, bool value) override { Set(name, value); }
    int GetInt(std::string_view name, int defaultValue) const override { return Get(name, defaultValue); }
    void SetInt(std::string_view name, int value) override { Set(name, value); }
    float GetFloat(std::string_view name, float defaultValue) const override { return Get(name, defaultValue); }
    bool SetFloat(std::string_view name, float value) override {
        Set(name, value);
        return true;
    }
    std::string GetString(std::string_view name, std::string_view defaultValue) const override {
        return Get(name, std::string(defaultValue));
    }
    bool SetString(std::string_view name, std::string_view value) override {
        Set(name, std::string(value));
        return true;
    }
    bool CopySetting(std::string_view name, std::string_view copyName) override;

    // Every value with its type, in name order: for helpers that keep this table in a file of their own.
    const ValueTable& Values() const { return m_Values; }

private:

    template <class T>
    T Get(std::string_view name, T defaultValue) const {
        auto it = m_Values.find(name);
        if (it == m_Values.end()) return defaultValue;
        const T* value = std::get_if<T>(&it->second);
        return value ? *value : defaultValue;
    }
    template <class T>
    void Set(std::string_view name, T value) {
        auto it = m_Values.find(name);
        if (it == m_Values.end()) it = m_Values.emplace(std::string(name), Value()).first;
        it->second = std::move(value);
    }

    ValueTable m_Values;
    int m_SaveCount = 0;
};

}  // namespace appfw
