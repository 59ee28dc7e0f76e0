// Setting unreadable saved records aside, and the extra flushes on quit and after battle results.
#include "game/data/SavedRecordStore.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/GamePlayerData.h"
#include "runtime/engine/core/Log.h"

namespace qk::main {
namespace {

bool SaveEverything(std::string_view occasion) {
    if (GamePlayerData::SavePlayerData()) return true;
    engine::Log::Error("Saved records: the settings store could not be saved " + std::string(occasion) + ".");
    return false;
}

}  // namespace

std::string SavedRecordStore::BackupKey(std::string_view key, int n) {
    std::string backup = std::string(key) + ".corrupt";
    if (n > 1) backup += "." + std::to_string(n);
    return backup;
}

std::string SavedRecordStore::SetAside(appfw::SettingComponent& settings, std::string_view key,
                                       std::string_view text) {
    int n = 1;
    while (n < MaxBackups && settings.HasSetting(BackupKey(key, n))) ++n;
    const std::string backup = BackupKey(key, n);
    settings.SetString(backup, text);
    engine::Log::Error("Saved records: the record under '" + std::string(key) + "' does not read; its text is kept " +
                       "under '" + backup + "' and the game goes on with defaults.");
    return backup;
}

appfw::SettingComponent* SavedRecordStore::Registered(std::string_view key) {
    if (!GameEntryBase::Setting) {
        engine::Log::Error("Saved records: no settings component; the record '" + std::string(key) +
                           "' is neither read nor saved.");
    }
    return GameEntryBase::Setting;
}

bool SavedRecordStore::SaveOnQuit() { return SaveEverything("on quit"); }

bool SavedRecordStore::SaveAfterBattleResults() { return SaveEverything("after the battle results"); }

}  // namespace qk::main
