// How the game's services read and write their saved records in the settings store, with one rule for
// a record that no longer reads: its text is kept aside, logged, and the service goes on with defaults.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/MapperJsonHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"

namespace qk::main {

enum class RecordLoad {
    Read,      // the stored record was read
    Missing,   // no key, or an empty text: the owner builds its default
    SetAside,  // the text did not read: it now also lies under a backup key, and the owner uses defaults
};

// Main thread only. Saved progress is never lost to a failed read: the unreadable text is copied under
// "<key>.corrupt" (or "<key>.corrupt.2" up to ".corrupt.9" when earlier backups are still there) before
// the owner writes its default over the key, and both reach the disk at the same flush.
class SavedRecordStore {
public:
    static constexpr int MaxBackups = 9;

    // Reads the record under key into record, which is untouched unless the result is Read.
    template <class T>
    static RecordLoad Load(appfw::SettingComponent& settings, std::string_view key, T& record) {
        if (!settings.HasSetting(key)) return RecordLoad::Missing;
        const std::string text = settings.GetString(key);
        if (text.empty()) return RecordLoad::Missing;
        if (appfw::SettingObjectCodec<T>::Read(text, record)) return RecordLoad::Read;
        SetAside(settings, key, text);
        return RecordLoad::SetAside;
    }
    // Writes the whole record under key; it becomes durable at the next flush.
    template <class T>
    static void Save(appfw::SettingComponent& settings, std::string_view key, const T& record) {
        settings.SetObject(key, record);
    }

    // The same through the settings component registered in the game entry. Without one an error names
    // the record, which then lives in memory only: Load answers Missing and Save writes nothing.
    template <class T>
    static RecordLoad LoadRegistered(std::string_view key, T& record) {
        appfw::SettingComponent* settings = Registered(key);
        return settings ? Load(*settings, key, record) : RecordLoad::Missing;
    }
    template <class T>
    static void SaveRegistered(std::string_view key, const T& record) {
        if (appfw::SettingComponent* settings = Registered(key)) Save(*settings, key, record);
    }
    // The registered settings component; null, logged with the record's key, without one.
    static appfw::SettingComponent* Registered(std::string_view key);

    // Keeps text under the first free backup key of key (the last one once all are taken) and logs which;
    // answers that backup key.
    static std::string SetAside(appfw::SettingComponent& settings, std::string_view key, std::string_view text);
    // "<key>.corrupt" for 1, "<key>.corrupt.<n>" for n from 2.
    static std::string BackupKey(std::string_view key, int n);

    // The saves the game makes beyond the ones on pause and at the fixed start-up points: every data
    // object saves and the store is made durable. False, logged, when the store could not be saved.
    static bool SaveOnQuit();
    static bool SaveAfterBattleResults();
};

}  // namespace qk::main
