// Setting unreadable saved records aside, refused saves, and the extra flushes on quit and after battle
// results.
#include "game/data/SavedRecordStore.h"

#include "framework/core/GameEntryBase.h"
#include "framework/core/GamePlayerData.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/storage/BackupKeys.h"

namespace qk::main {
namespace {

// Handles what the header's Load and Save templates hand on when a record can not be read or
// written, and the save on quit. Load returns SetAside's result straight to the record's owner, so
// the copy or the hold is in place before the owner can write a default. Each failure is logged
// here, and callers only see a result value or null.
bool SaveEverything(std::string_view occasion) {
    if (GamePlayerData::SavePlayerData()) return true;
    engine::Log::Error("Saved records: the settings store could not be saved " + std::string(occasion) + ".");
    return false;
}

}  // namespace

RecordLoad SavedRecordStore::SetAside(appfw::SettingComponent& settings, std::string_view key) {
    const std::string backup =
        engine::FreeBackupKey(key, [&settings](std::string_view name) { return settings.HasSetting(name); });
    // The copy leaves the original under its key, where the owner's default may then replace it.
    if (settings.CopySetting(key, backup)) {
        engine::Log::Error("Saved records: the record under '" + std::string(key) + "' does not read; it is kept " +
                           "under '" + backup + "' and the game goes on with defaults.");
        return RecordLoad::SetAside;
    }
    // With no copy made, the text under the key is the only one left. The hold makes later writes
    // to it fail, so Save returns false instead of replacing it.
    settings.Hold(key);
    engine::Log::Error("Saved records: the record under '" + std::string(key) + "' does not read and can not be " +
                       "kept under '" + backup + "'; it is left as it is, and the game goes on with defaults that " +
                       "are not saved.");
    return RecordLoad::Held;
}

void SavedRecordStore::LogNotSaved(std::string_view key) {
    engine::Log::Error("Saved records: the record under '" + std::string(key) + "' was not saved; the stored one " +
                       "stays as it was.");
}

// Logs on every call without a component, so a load followed by a save gives two errors.
appfw::SettingComponent* SavedRecordStore::Registered(std::string_view key) {
    if (!GameEntryBase::Setting) {
        engine::Log::Error("Saved records: no settings component; the record '" + std::string(key) +
                           "' is neither read nor saved.");
    }
    return GameEntryBase::Setting;
}

// One buffer shared by the Save of every member-list record type; each Save clears it first, so
// the returned reference must not be kept across saves.
std::string& SavedRecordStore::TextBuffer() {
    static std::string text;
    return text;
}

bool SavedRecordStore::SaveOnQuit() { return SaveEverything("on quit"); }

}  // namespace qk::main
