// The settings helper on the engine's persistent key/value store: every value lives in the store,
// which writes its changes to disk in one transaction on Save (and on its own flush schedule).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "runtime/appfw/setting/ISettingHelper.h"
#include "runtime/engine/storage/KeyValueStore.h"

namespace qk {

// Main thread only. The store outlives the helper (the engine's main store lives for the run).
// Bools are stored as the integers 1 and 0; a stored non-zero integer reads as true.
class KeyValueSettingHelper : public appfw::ISettingHelper {
public:
    explicit KeyValueSettingHelper(engine::KeyValueStore& store = engine::KeyValueStore::Main()) : m_Store(store) {}

    // The store can not count its keys.
    int Count() const override { return -1; }
    // The store reads its file when it opens; nothing to do.
    bool Load() override { return true; }
    // The store's save: false (logged by the store) when its transaction failed.
    bool Save() override { return m_Store.Save(); }

    // Not supported: the warning "GetAllSettingNames is not supported." and no names.
    std::vector<std::string> GetAllSettingNames() const override;
    bool HasSetting(std::string_view name) const override { return m_Store.HasKey(name); }
    bool HasString(std::string_view name) const override { return m_Store.HasString(name); }
    bool RemoveSetting(std::string_view name) override { return m_Store.DeleteKey(name); }
    void RemoveAllSettings() override { m_Store.DeleteAll(); }

    bool GetBool(std::string_view name, bool defaultValue) const override {
        return m_Store.GetInt(name, defaultValue ? 1 : 0) != 0;
    }
    void SetBool(std::string_view name, bool value) override { m_Store.SetInt(name, value ? 1 : 0); }
    int GetInt(std::string_view name, int defaultValue) const override { return m_Store.GetInt(name, defaultValue); }
    void SetInt(std::string_view name, int value) override { m_Store.SetInt(name, value); }
    float GetFloat(std::string_view name, float defaultValue) const override {
        return m_Store.GetFloat(name, defaultValue);
    }
    // The store keeps any float, NaN and infinity included.
    bool SetFloat(std::string_view name, float value) override {
        m_Store.SetFloat(name, value);
        return true;
    }
    std::string GetString(std::string_view name, std::string_view defaultValue) const override {
        return m_Store.GetString(name, defaultValue);
    }
    // False when the store refuses the value (longer than its limit; logged by the store): the old
    // value stays, and the caller learns that its record was not saved.
    bool SetString(std::string_view name, std::string_view value) override { return m_Store.SetString(name, value); }
    bool CopySetting(std::string_view name, std::string_view copyName) override {
        return m_Store.CopyValue(name, copyName);
    }

private:
    engine::KeyValueStore& m_Store;
};

}  // namespace qk
