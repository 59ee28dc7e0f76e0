// The SQLite file behind the key/value store: its schema, its prepared statements and the one write
// transaction of a save. Every SQLite failure is logged with SQLite's own message and the file's name.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string_view>

#include "runtime/engine/storage/internal/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueDatabase {
public:
    enum class OpenResult {
        Opened,
        Corrupt,  // not a SQLite file, or one that fails its quick check: the caller moves it aside
        Failed,   // any other failure (no access, locked, written by a newer game): the file is left alone
    };

    KeyValueDatabase();
    ~KeyValueDatabase();
    KeyValueDatabase(const KeyValueDatabase&) = delete;
    KeyValueDatabase& operator=(const KeyValueDatabase&) = delete;

    // Opens (creating when missing) the file in WAL mode and reads every readable row into `values`
    // and every other one into `unreadable` (both emptied first); the file is not changed. On anything
    // but Opened the connection is closed again and both are empty.
    OpenResult Open(const std::filesystem::path& file, int busyTimeoutMilliseconds, StoredValues& values,
                    UnreadableRows& unreadable);
    void Close();
    bool IsOpen() const { return m_Connection != nullptr; }

    // Waits this long for another connection's lock before a statement fails as busy.
    void SetBusyTimeout(int milliseconds);

    // Only while open. One transaction: every row first when `deleteAll`, then for each of `keys` its
    // value from `values`, or a delete when `values` no longer holds it. False (logged, rolled back, the
    // file unchanged) on any SQLite error.
    bool Write(bool deleteAll, const StoredKeys& keys, const StoredValues& values);

private:
    struct ConnectionCloser {
        void operator()(sqlite3* connection) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    OpenResult OpenAndLoad(const std::filesystem::path& file, int busyTimeoutMilliseconds, StoredValues& values,
                           UnreadableRows& unreadable);
    OpenResult CheckIntegrity();
    OpenResult CheckSchemaVersion();
    OpenResult SetJournal();
    OpenResult PrepareSchema();
    OpenResult Load(StoredValues& values, UnreadableRows& unreadable);
    // Runs `sql` to its end, handing each result row to `onRow`.
    OpenResult Query(const char* sql, const char* what, const std::function<void(sqlite3_stmt*)>& onRow);
    OpenResult Execute(const char* sql, const char* what);
    OpenResult Prepare(const char* sql, Statement& statement);
    bool WriteRows(bool deleteAll, const StoredKeys& keys, const StoredValues& values);
    // Logs a failed result code ("<what> failed: <SQLite's message>").
    bool Succeeded(int resultCode, std::string_view what) const;
    OpenResult Failure(int resultCode, std::string_view what) const;
    void LogError(int resultCode, std::string_view what) const;

    std::filesystem::path m_File;
    int m_FileSchemaVersion = 0;  // as found at open; 0 for a new file
    // Declared before the statements: they are finalised first.
    std::unique_ptr<sqlite3, ConnectionCloser> m_Connection;
    Statement m_Begin;
    Statement m_Commit;
    Statement m_Rollback;
    Statement m_Upsert;
    Statement m_Delete;
    Statement m_DeleteAll;
};

}  // namespace engine
