// The engine's persistent key/value store: strings, ints, floats and bools under text keys, held in
// memory and written to a SQLite file in the user data folder only by Save, in one transaction.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/engine/storage/internal/StoredValue.h"

namespace engine {

class KeyValueDatabase;

// Main thread only. The file is read once, by Open; Gets and Sets work on memory; Save writes every key
// changed or deleted since the last save in one transaction, and nothing else writes. Save runs from
// Tick once changes have waited the auto-save interval, on pause, on quit, on Close, and wherever the game
// saves explicitly. A crash at any moment leaves the last saved state whole on disk.
// Keys are any text (UTF-8 by convention, compared byte for byte); each key holds one typed value, and a
// Get of another type answers its default.
class KeyValueStore {
public:
    static constexpr const char* FileName = "keyvalue.sqlite";
    // One string value, in bytes. The largest saved record, the wardrobe, grows by about 60 bytes per
    // custom colour skin the player makes; the league and the counters stay under 100 KB. 16 MiB holds a
    // quarter of a million custom skins: a longer value is a runaway and is refused.
    static constexpr std::size_t MaxValueBytes = std::size_t{16} << 20;
    static constexpr double DefaultAutoSaveIntervalSeconds = 5.0;
    static constexpr int DefaultBusyTimeoutMilliseconds = 1000;

    KeyValueStore();
    ~KeyValueStore();  // Close()
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Closes the current file (saving it) and loads `file`, creating it and its folder when missing.
    // A file that is not a sound SQLite database is moved aside ("<file>.corrupt-<time>", logged) and
    // the store starts empty on a new file. A row whose type tag does not match its value, or a string
    // longer than MaxValueBytes under a key that is no backup key, is moved, as text, to the first free
    // backup key of its key (BackupKeys.h, logged): its key then reads as missing, and the next Save
    // writes the backup and removes the row in the same transaction. False (logged) when the file
    // cannot be used: the store then starts empty in memory, every Save with changes fails, and the
    // file is left as it was.
    bool Open(const std::filesystem::path& file);
    // Saves, closes the file and empties the store. False when that save failed (its changes are lost).
    bool Close();
    bool IsOpen() const;
    const std::filesystem::path& FilePath() const { return m_FilePath; }

    // False (logged, the old value kept) when the value is longer than MaxValueBytes.
    bool SetString(std::string_view key, std::string_view value);
    // Stores a copy of the value under `from` under `to`, whatever its size: it is stored already, so
    // keeping it aside never fails for its length. False when `from` holds nothing.
    bool CopyValue(std::string_view from, std::string_view to);
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetBool(std::string_view key, bool value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    bool HasKey(std::string_view key) const;
    // True when the key holds a string.
    bool HasString(std::string_view key) const;
    // True when the key existed.
    bool DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes the unsaved changes in one transaction. True when there were none. False (every SQLite
    // error logged with SQLite's message) when the file is not open or the transaction failed: the file
    // keeps the previous save, and the changes stay unsaved for the next Save.
    bool Save();
    bool HasUnsavedChanges() const;

    // Called by the frame loop with unscaled seconds. Saves once changes have been unsaved for the
    // auto-save interval; after a failed save it waits another interval before retrying.
    void Tick(double realDeltaSeconds);
    // Seconds; default DefaultAutoSaveIntervalSeconds; zero or less turns the periodic save off.
    void SetAutoSaveInterval(double seconds);
    // How long a save or open waits for another process's lock before failing as busy. Milliseconds;
    // default DefaultBusyTimeoutMilliseconds.
    void SetBusyTimeout(int milliseconds);

    // The frame loop's notices. Going to the background saves (the system may end the game there
    // without another word); coming back does nothing. Quitting saves and closes.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    // The engine's one store. The first call opens DefaultFilePath() unless OpenMain came first; after
    // that, Open and Close on it are the caller's (a closed main store is not reopened by Main).
    static KeyValueStore& Main();
    // Opens the main store at `file` without touching the default path (tests, tools).
    static bool OpenMain(const std::filesystem::path& file);
    // Closes the main store (saving it) and forgets it was opened, so that the next Main() opens the
    // default path again: the reset point of tests that need a first use.
    static void ResetMain();
    // PersistentDataPath() / FileName.
    static std::filesystem::path DefaultFilePath();

private:
    template <class T>
    const T* Find(std::string_view key) const;
    template <class T>
    void Store(std::string_view key, T value);
    void MarkUnsaved(std::string_view key);
    void TakeOversized(UnreadableRows& rows);
    void KeepAside(UnreadableRows rows);

    std::unique_ptr<KeyValueDatabase> m_Database;
    std::filesystem::path m_FilePath;
    StoredValues m_Values;
    StoredKeys m_UnsavedKeys;             // changed or deleted since the last save, in key order
    bool m_DeleteAllUnsaved = false;      // DeleteAll since the last save: the save first empties the file
    double m_UnsavedSeconds = 0.0;        // real time the oldest unsaved change has waited
    double m_AutoSaveIntervalSeconds = DefaultAutoSaveIntervalSeconds;
    int m_BusyTimeoutMilliseconds = DefaultBusyTimeoutMilliseconds;
};

}  // namespace engine
