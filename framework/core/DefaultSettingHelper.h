// The settings helper on a private settings file in the game's data folder: typed values in memory,
// written to the file as a whole by Save (temporary file, sync, rename), read once by Load.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/appfw/setting/ISettingHelper.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/engine/storage/PersistentDataPath.h"

namespace qk {

// Main thread (Load holds the helper's lock while it reads). The file is the table in format version 1:
// {"Version":1,"Settings":[{"Name":"...","Type":"Bool|Int|Float|String","Value":...},...]} in name order.
// Saved progress is never overwritten by mistake: a save never truncates the file in place, and a file
// that can not be read is moved aside ("<file>.corrupt-<UTC stamp>") before the game goes on with
// defaults; if it can not be moved, every Save is refused so that the next one can not destroy it.
class DefaultSettingHelper : public appfw::ISettingHelper {
public:
    static constexpr std::string_view SettingFileName = "QKSettings.dat";
    static constexpr int FormatVersion = 1;

    // The file is <folder>/SettingFileName (the game's data folder unless given); the folder is made on
    // the first Save.
    explicit DefaultSettingHelper(const std::filesystem::path& folder = engine::PersistentDataPath());

    // With "/" separators only.
    const std::string& FilePath() const { return m_FilePath; }

    int Count() const override { return m_Settings.Count(); }
    // True when there is no file yet (the table stays empty) or it was read. False, with an error in the
    // log, when it can not be read: the table is then empty and the file has been moved aside.
    bool Load() override;
    // False, with an error in the log, when the file can not be written; the values in memory stay and
    // the file keeps the previous save.
    bool Save() override;

    std::vector<std::string> GetAllSettingNames() const override { return m_Settings.GetAllSettingNames(); }
    bool HasSetting(std::string_view name) const override { return m_Settings.HasSetting(name); }
    bool HasString(std::string_view name) const override { return m_Settings.HasString(name); }
    bool RemoveSetting(std::string_view name) override { return m_Settings.RemoveSetting(name); }
    void RemoveAllSettings() override { m_Settings.RemoveAllSettings(); }

    bool GetBool(std::string_view name, bool defaultValue) const override {
        return m_Settings.GetBool(name, defaultValue);
    }
    void SetBool(std::string_view name, bool value) override { m_Settings.SetBool(name, value); }
    int GetInt(std::string_view name, int defaultValue) const override { return m_Settings.GetInt(name, defaultValue); }
    void SetInt(std::string_view name, int value) override { m_Settings.SetInt(name, value); }
    float GetFloat(std::string_view name, float defaultValue) const override {
        return m_Settings.GetFloat(name, defaultValue);
    }
    // False (logged, the old value kept) for NaN and infinity: the file's JSON has no form for them, and
    // a file holding one would not load again.
    bool SetFloat(std::string_view name, float value) override;
    std::string GetString(std::string_view name, std::string_view defaultValue) const override {
        return m_Settings.GetString(name, defaultValue);
    }
    bool SetString(std::string_view name, std::string_view value) override { return m_Settings.SetString(name, value); }
    bool CopySetting(std::string_view name, std::string_view copyName) override {
        return m_Settings.CopySetting(name, copyName);
    }

    // The file's text for a table, and back (false with the reason when the text is not a table of
    // this format version). For the helper and its tests.
    static std::string Serialize(const appfw::MemorySettingHelper& settings);
    static bool Deserialize(std::string_view text, appfw::MemorySettingHelper& settings, std::string& error);

private:
    appfw::MemorySettingHelper m_Settings;
    std::string m_FilePath;
    std::mutex m_Lock;
    bool m_SaveRefused = false;  // an unreadable file is still in the way: saving would destroy it
};

}  // namespace qk
