// SQLite schema, checks, load and transactional write of the key/value store's file.
#include "runtime/engine/storage/internal/KeyValueDatabase.h"

#include <sqlite3.h>

#include <cassert>
#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/engine/core/Log.h"
#include "runtime/engine/storage/internal/SqliteHeap.h"

namespace engine {
namespace {

// Bumped when the table changes; a file with a higher number was written by a newer game and is not
// touched (PRAGMA user_version).
constexpr int SchemaVersion = 1;

// The type tag stored next to each value. Written to disk: never renumber.
enum class TypeTag : int { String = 1, Int = 2, Float = 3, Bool = 4 };

// `value` has no declared type and so no affinity: SQLite keeps each value in the storage class it was
// bound with (TEXT, INTEGER, REAL) and never converts "12" into 12.
constexpr const char* CreateTableSql =
    "CREATE TABLE IF NOT EXISTS entries ("
    "name TEXT PRIMARY KEY NOT NULL, "
    "type INTEGER NOT NULL, "
    "value) WITHOUT ROWID";

TypeTag TagOf(const StoredValue& value) {
    switch (value.index()) {
        case 0: return TypeTag::String;
        case 1: return TypeTag::Int;
        case 2: return TypeTag::Float;
        default: return TypeTag::Bool;
    }
}

int BindValue(sqlite3_stmt* statement, int index, const StoredValue& value) {
    if (const auto* text = std::get_if<std::string>(&value))
        return sqlite3_bind_text64(statement, index, text->data(), text->size(), SQLITE_STATIC, SQLITE_UTF8);
    if (const auto* number = std::get_if<int>(&value)) return sqlite3_bind_int64(statement, index, *number);
    // A NaN is bound as NULL by SQLite; ReadValue turns a NULL float back into NaN.
    if (const auto* real = std::get_if<float>(&value)) return sqlite3_bind_double(statement, index, *real);
    return sqlite3_bind_int(statement, index, std::get<bool>(value) ? 1 : 0);
}

int BindKey(sqlite3_stmt* statement, const std::string& key) {
    // data() is never null, so an empty key is bound as empty text, not as NULL.
    return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
}

// A text column with its exact length (embedded NULs kept); empty for NULL.
std::string ColumnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
}

// The value of one row, or nothing when its tag and storage class do not make a value of this store.
std::optional<StoredValue> ReadValue(sqlite3_stmt* row) {
    const int storage = sqlite3_column_type(row, 2);
    switch (static_cast<TypeTag>(sqlite3_column_int(row, 1))) {
        case TypeTag::String:
            if (storage != SQLITE_TEXT) return std::nullopt;
            return StoredValue(ColumnText(row, 2));
        case TypeTag::Int: {
            if (storage != SQLITE_INTEGER) return std::nullopt;
            const sqlite3_int64 number = sqlite3_column_int64(row, 2);
            if (number < INT_MIN || number > INT_MAX) return std::nullopt;
            return StoredValue(static_cast<int>(number));
        }
        case TypeTag::Float:
            if (storage == SQLITE_NULL) return StoredValue(std::nanf(""));
            if (storage != SQLITE_FLOAT) return std::nullopt;
            return StoredValue(static_cast<float>(sqlite3_column_double(row, 2)));
        case TypeTag::Bool:
            if (storage != SQLITE_INTEGER) return std::nullopt;
            return StoredValue(sqlite3_column_int64(row, 2) != 0);
    }
    return std::nullopt;
}

bool IsCorruption(int resultCode) {
    const int primary = resultCode & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Runs a statement to its end and makes it ready for its next use. The connection's error message
// still describes a failure after the reset.
int StepAndReset(sqlite3_stmt* statement) {
    int resultCode = sqlite3_step(statement);
    while (resultCode == SQLITE_ROW) resultCode = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return resultCode;
}

}  // namespace

void KeyValueDatabase::ConnectionCloser::operator()(sqlite3* connection) const { sqlite3_close_v2(connection); }
void KeyValueDatabase::StatementFinalizer::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

KeyValueDatabase::KeyValueDatabase() = default;
KeyValueDatabase::~KeyValueDatabase() { Close(); }

KeyValueDatabase::OpenResult KeyValueDatabase::Open(const std::filesystem::path& file, int busyTimeoutMilliseconds,
                                                    StoredValues& values, UnreadableRows& unreadable) {
    Close();
    values.clear();
    unreadable.clear();
    m_File = file;
    m_FileSchemaVersion = 0;
    const OpenResult result = OpenAndLoad(file, busyTimeoutMilliseconds, values, unreadable);
    if (result != OpenResult::Opened) {
        // SQLite deletes the log of the last connection on close; a file we do not use keeps it (it may
        // hold the last saves of a file whose main part is damaged).
        int persistLog = 1;
        if (m_Connection) sqlite3_file_control(m_Connection.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &persistLog);
        Close();
        values.clear();
        unreadable.clear();
    }
    return result;
}

KeyValueDatabase::OpenResult KeyValueDatabase::OpenAndLoad(const std::filesystem::path& file,
                                                           int busyTimeoutMilliseconds, StoredValues& values,
                                                           UnreadableRows& unreadable) {
    // Before SQLite's first use in the process; later it keeps the heap it started with.
    static const bool recyclingHeap = detail::UseRecyclingSqliteHeap();
    (void)recyclingHeap;
    sqlite3* connection = nullptr;
    const int resultCode = sqlite3_open_v2(file.c_str(), &connection,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    m_Connection.reset(connection);  // also on failure: the handle carries the message, and must be closed
    if (resultCode != SQLITE_OK) return Failure(resultCode, "open");
    sqlite3_extended_result_codes(connection, 1);
    SetBusyTimeout(busyTimeoutMilliseconds);

    // Only reads until the file is known to be sound and ours: a file from a newer game stays as it was.
    if (const OpenResult result = CheckIntegrity(); result != OpenResult::Opened) return result;
    if (const OpenResult result = CheckSchemaVersion(); result != OpenResult::Opened) return result;
    if (const OpenResult result = SetJournal(); result != OpenResult::Opened) return result;
    if (const OpenResult result = PrepareSchema(); result != OpenResult::Opened) return result;
    return Load(values, unreadable);
}

KeyValueDatabase::OpenResult KeyValueDatabase::CheckIntegrity() {
    std::string firstProblem;
    const OpenResult result = Query("PRAGMA quick_check", "check the file", [&](sqlite3_stmt* row) {
        if (firstProblem.empty()) firstProblem = ColumnText(row, 0);
    });
    if (result != OpenResult::Opened) return result;
    if (firstProblem == "ok") return OpenResult::Opened;
    Log::Error("Key/value store '" + m_File.string() + "': quick check failed: " + firstProblem);
    return OpenResult::Corrupt;
}

KeyValueDatabase::OpenResult KeyValueDatabase::CheckSchemaVersion() {
    if (const OpenResult result = Query("PRAGMA user_version", "read the schema version",
                                        [&](sqlite3_stmt* row) { m_FileSchemaVersion = sqlite3_column_int(row, 0); });
        result != OpenResult::Opened)
        return result;
    if (m_FileSchemaVersion <= SchemaVersion) return OpenResult::Opened;
    Log::Error("Key/value store '" + m_File.string() + "': written by a newer game (schema " +
               std::to_string(m_FileSchemaVersion) + "); left untouched, nothing will be saved");
    return OpenResult::Failed;
}

KeyValueDatabase::OpenResult KeyValueDatabase::SetJournal() {
    // WAL: a save appends its transaction to the log and commits with one marker, so a crash at any
    // moment keeps the last committed save whole. FULL syncs the log at every commit, so the last save
    // also outlives a power cut or a system crash (NORMAL would only outlive a crash of the game); saves
    // are seconds apart, so one sync each costs nothing that shows.
    std::string journalMode;
    if (const OpenResult result = Query("PRAGMA journal_mode=WAL", "switch to WAL mode",
                                        [&](sqlite3_stmt* row) { journalMode = ColumnText(row, 0); });
        result != OpenResult::Opened)
        return result;
    // A database in memory (a run whose data folder can not be written) has nothing to journal.
    if (journalMode != "wal" && journalMode != "memory")
        Log::Warning("Key/value store '" + m_File.string() + "': WAL mode refused, journal mode is '" + journalMode +
                     "' (saves stay atomic)");
    return Execute("PRAGMA synchronous=FULL", "set synchronous=FULL");
}

KeyValueDatabase::OpenResult KeyValueDatabase::PrepareSchema() {
    if (const OpenResult result = Execute(CreateTableSql, "create the table"); result != OpenResult::Opened)
        return result;
    if (m_FileSchemaVersion < SchemaVersion) {
        const std::string setVersion = "PRAGMA user_version=" + std::to_string(SchemaVersion);
        if (const OpenResult result = Execute(setVersion.c_str(), "write the schema version");
            result != OpenResult::Opened)
            return result;
    }
    const struct {
        const char* sql;
        Statement& statement;
    } statements[] = {
        {"BEGIN IMMEDIATE", m_Begin},
        {"COMMIT", m_Commit},
        {"ROLLBACK", m_Rollback},
        {"INSERT OR REPLACE INTO entries(name, type, value) VALUES(?1, ?2, ?3)", m_Upsert},
        {"DELETE FROM entries WHERE name = ?1", m_Delete},
        {"DELETE FROM entries", m_DeleteAll},
    };
    for (const auto& entry : statements)
        if (const OpenResult result = Prepare(entry.sql, entry.statement); result != OpenResult::Opened) return result;
    return OpenResult::Opened;
}

KeyValueDatabase::OpenResult KeyValueDatabase::Load(StoredValues& values, UnreadableRows& unreadable) {
    return Query("SELECT name, type, value FROM entries", "read the keys", [&](sqlite3_stmt* row) {
        std::string key = ColumnText(row, 0);
        if (std::optional<StoredValue> value = ReadValue(row)) {
            values.emplace(std::move(key), std::move(*value));
            return;
        }
        unreadable.push_back({std::move(key), "does not match its type tag " + std::to_string(sqlite3_column_int(row, 1)),
                              ColumnText(row, 2)});
    });
}

KeyValueDatabase::OpenResult KeyValueDatabase::Query(const char* sql, const char* what,
                                                     const std::function<void(sqlite3_stmt*)>& onRow) {
    Statement statement;
    if (const OpenResult result = Prepare(sql, statement); result != OpenResult::Opened) return result;
    for (;;) {
        const int resultCode = sqlite3_step(statement.get());
        if (resultCode == SQLITE_DONE) return OpenResult::Opened;
        if (resultCode != SQLITE_ROW) return Failure(resultCode, what);
        onRow(statement.get());
    }
}

KeyValueDatabase::OpenResult KeyValueDatabase::Execute(const char* sql, const char* what) {
    return Query(sql, what, [](sqlite3_stmt*) {});
}

KeyValueDatabase::OpenResult KeyValueDatabase::Prepare(const char* sql, Statement& statement) {
    sqlite3_stmt* prepared = nullptr;
    const int resultCode = sqlite3_prepare_v2(m_Connection.get(), sql, -1, &prepared, nullptr);
    statement.reset(prepared);
    if (resultCode != SQLITE_OK) return Failure(resultCode, sql);
    return OpenResult::Opened;
}

void KeyValueDatabase::Close() {
    for (Statement* statement : {&m_Begin, &m_Commit, &m_Rollback, &m_Upsert, &m_Delete, &m_DeleteAll})
        statement->reset();
    m_Connection.reset();
}

void KeyValueDatabase::SetBusyTimeout(int milliseconds) {
    if (m_Connection) sqlite3_busy_timeout(m_Connection.get(), milliseconds);
}

bool KeyValueDatabase::Write(bool deleteAll, const StoredKeys& keys, const StoredValues& values) {
    assert(IsOpen());
    if (WriteRows(deleteAll, keys, values)) return true;
    if (sqlite3_get_autocommit(m_Connection.get()) == 0)
        Succeeded(StepAndReset(m_Rollback.get()), "roll back the save");
    return false;
}

bool KeyValueDatabase::WriteRows(bool deleteAll, const StoredKeys& keys, const StoredValues& values) {
    if (!Succeeded(StepAndReset(m_Begin.get()), "begin the save")) return false;
    if (deleteAll && !Succeeded(StepAndReset(m_DeleteAll.get()), "delete every key")) return false;
    for (const std::string& key : keys) {
        const auto found = values.find(key);
        const bool deleted = found == values.end();
        sqlite3_stmt* statement = deleted ? m_Delete.get() : m_Upsert.get();
        int resultCode = BindKey(statement, key);
        if (!deleted && resultCode == SQLITE_OK)
            resultCode = sqlite3_bind_int(statement, 2, static_cast<int>(TagOf(found->second)));
        if (!deleted && resultCode == SQLITE_OK) resultCode = BindValue(statement, 3, found->second);
        if (resultCode == SQLITE_OK) resultCode = StepAndReset(statement);
        if (resultCode != SQLITE_OK && resultCode != SQLITE_DONE) {
            sqlite3_clear_bindings(statement);
            LogError(resultCode, (deleted ? "delete the key '" : "write the key '") + key + "'");
            return false;
        }
    }
    return Succeeded(StepAndReset(m_Commit.get()), "commit the save");
}

bool KeyValueDatabase::Succeeded(int resultCode, std::string_view what) const {
    if (resultCode == SQLITE_OK || resultCode == SQLITE_DONE || resultCode == SQLITE_ROW) return true;
    LogError(resultCode, what);
    return false;
}

KeyValueDatabase::OpenResult KeyValueDatabase::Failure(int resultCode, std::string_view what) const {
    LogError(resultCode, what);
    return IsCorruption(resultCode) ? OpenResult::Corrupt : OpenResult::Failed;
}

void KeyValueDatabase::LogError(int resultCode, std::string_view what) const {
    const char* message = m_Connection ? sqlite3_errmsg(m_Connection.get()) : sqlite3_errstr(resultCode);
    Log::Error("Key/value store '" + m_File.string() + "': " + std::string(what) + " failed: " + message +
               " (SQLite error " + std::to_string(resultCode) + ")");
}

}  // namespace engine
