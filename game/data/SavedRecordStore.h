// How the game's services read and write their saved records in the settings store, with one rule for
// a record that no longer reads: its text is kept aside, logged, and the service goes on with defaults.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/MapperJsonHelper.h"
#include "game/data/records/SavedRecordRanges.h"
#include "runtime/appfw/json/JsonTextWriter.h"
#include "runtime/appfw/setting/SettingComponent.h"

namespace qk::main {

enum class RecordLoad {
    Read,      // the stored record was read (and put back inside its declared ranges)
    Missing,   // no key, or an empty text: the owner builds its default
    SetAside,  // the text did not read (or the key holds no text): it now also lies under a backup key,
               // and the owner uses defaults
    Held,      // the text did not read and could not be copied aside: it stays under its key, which
               // refuses every write this run; the owner uses defaults in memory only
};

// Main thread only. Saved progress is never lost to a failed read: the unreadable text is copied under
// its first free backup key (engine::FreeBackupKey: "<key>.corrupt", then ".corrupt.2" up to
// ".corrupt.9") before the owner writes its default over the key, and both reach the disk at the same
// flush. A text that can not be copied is never written over.
class SavedRecordStore {
public:
    // Reads the record under key into record, which is untouched unless the result is Read. A record
    // read with fields outside its declared ranges gets them clamped, one warning per field. A number
    // or flag under the key is no record either: it is kept aside like an unreadable text.
    template <class T>
    static RecordLoad Load(appfw::SettingComponent& settings, std::string_view key, T& record) {
        if (!settings.HasSetting(key)) return RecordLoad::Missing;
        if (!settings.HasString(key)) return SetAside(settings, key);
        const std::string text = settings.GetString(key);
        if (text.empty()) return RecordLoad::Missing;
        T read = record;
        if (!appfw::SettingObjectCodec<T>::Read(text, read)) return SetAside(settings, key);
        ClampToRanges(key, read);
        record = std::move(read);
        return RecordLoad::Read;
    }
    // Writes the whole record under key; it becomes durable at the next flush. False, logged, when the
    // store refused it (too long, or the key is held): the stored record stays as it was.
    // A member-list record is written as text straight into one reused buffer (the same text its codec
    // writes), so a save in a frame of play allocates nothing once the buffer and the stored text have
    // grown to the record's size.
    template <class T>
    static bool Save(appfw::SettingComponent& settings, std::string_view key, const T& record) {
        bool saved = false;
        if constexpr (appfw::MemberListRecord<T>) {
            std::string& text = TextBuffer();
            text.clear();
            appfw::AppendMembersJsonText(text, record);
            saved = settings.SetString(key, text);
        } else {
            saved = settings.SetObject(key, record);
        }
        if (saved) return true;
        LogNotSaved(key);
        return false;
    }

    // The same through the settings component registered in the game entry. Without one an error names
    // the record, which then lives in memory only: Load answers Missing and Save writes nothing.
    template <class T>
    static RecordLoad LoadRegistered(std::string_view key, T& record) {
        appfw::SettingComponent* settings = Registered(key);
        return settings ? Load(*settings, key, record) : RecordLoad::Missing;
    }
    template <class T>
    static bool SaveRegistered(std::string_view key, const T& record) {
        appfw::SettingComponent* settings = Registered(key);
        return settings && Save(*settings, key, record);
    }
    // The registered settings component; null, logged with the record's key, without one.
    static appfw::SettingComponent* Registered(std::string_view key);

    // Copies the unreadable text under key to its first free backup key and logs which (SetAside); when
    // the copy is refused, holds the key and logs that (Held).
    static RecordLoad SetAside(appfw::SettingComponent& settings, std::string_view key);

    // The save the game makes on quit, beyond the ones on pause and at the fixed start-up points: every
    // data object saves and the store is made durable. False, logged, when the store could not be saved.
    static bool SaveOnQuit();

private:
    static void LogNotSaved(std::string_view key);
    // The scratch text of Save (main thread); it holds nothing between saves.
    static std::string& TextBuffer();
};

}  // namespace qk::main
