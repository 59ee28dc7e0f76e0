// The key/value store's memory side: typed values, unsaved-change tracking, save timing and the
// engine's main store. The SQLite side is KeyValueDatabase.
#include "runtime/engine/storage/KeyValueStore.h"

#include "runtime/engine/core/Log.h"
#include "runtime/engine/storage/BackupKeys.h"
#include "runtime/engine/storage/PersistentDataPath.h"
#include "runtime/engine/storage/internal/CorruptFile.h"
#include "runtime/engine/storage/internal/KeyValueDatabase.h"

namespace engine {
namespace {

// Whether the main store has had its first open, successful or not. It stays true after a Close,
// which is why Main does not reopen a closed store.
bool g_MainOpened = false;

// Never destroyed: at static destruction the log may already be gone; OnApplicationQuit saves and
// closes it instead.
KeyValueStore& MainInstance() {
    static KeyValueStore* const store = new KeyValueStore();
    return *store;
}

}  // namespace

KeyValueStore::KeyValueStore() : m_Database(std::make_unique<KeyValueDatabase>()) {}

KeyValueStore::~KeyValueStore() { Close(); }

bool KeyValueStore::Open(const std::filesystem::path& file) {
    // Must come before m_FilePath changes: pending changes belong to the old file, and a failed
    // save logs the path it was meant for.
    Close();
    m_FilePath = file;
    if (!CreateFolder(file.parent_path())) {
        Log::Error("Key/value store '" + file.string() + "': cannot open, its folder cannot be created");
        return false;
    }
    using OpenResult = KeyValueDatabase::OpenResult;
    UnreadableRows unreadable;
    OpenResult result = m_Database->Open(file, m_BusyTimeoutMilliseconds, m_Values, unreadable);
    // One retry only, on the new file. If the damaged file cannot be moved, Open gives up rather
    // than write over it.
    if (result == OpenResult::Corrupt) {
        if (!MoveCorruptFileAside(file)) return false;
        result = m_Database->Open(file, m_BusyTimeoutMilliseconds, m_Values, unreadable);
    }
    TakeOversized(unreadable);
    KeepAside(std::move(unreadable));
    return result == OpenResult::Opened;
}

// A text longer than SetString takes (left by another writer) would read, but its owner could never
// save it again: it is kept aside like an unreadable row, whole, and the key starts afresh. Backups are
// exempt, since nothing writes them again: moving one would only rename it at every start.
void KeyValueStore::TakeOversized(UnreadableRows& rows) {
    // This pass only collects. Erasing or adding entries here would disturb the map being walked,
    // so an oversized entry stays behind with its text moved out until KeepAside erases it. The
    // two calls therefore belong together, in this order. A text of exactly 16777216 bytes stays,
    // the same limit as in SetString.
    for (auto& [key, value] : m_Values) {
        std::string* text = std::get_if<std::string>(&value);
        if (text == nullptr || text->size() <= MaxValueBytes || IsBackupKey(key)) continue;
        rows.push_back({key, "is " + std::to_string(text->size()) + " bytes, more than the " +
                                 std::to_string(MaxValueBytes) + " a value may hold",
                        std::move(*text)});
    }
}

// Before anything can write the key: the backup and the removal of the row are unsaved changes of one
// save, so the file holds either the old row or its backup, never neither.
void KeyValueStore::KeepAside(UnreadableRows rows) {
    for (UnreadableRow& row : rows) {
        m_Values.erase(row.key);
        // HasKey sees loaded backups as well as those added earlier in this loop, so two rows
        // never pick the same free name. With "a.corrupt" present, key "a" gets "a.corrupt.2".
        const std::string backup = FreeBackupKey(row.key, [this](std::string_view key) { return HasKey(key); });
        Log::Error("Key/value store '" + m_FilePath.string() + "': the value of key '" + row.key + "' " + row.problem +
                   "; it is kept as text under '" + backup + "'");
        // The name may be taken when every backup is in use, and a plain insert would then keep
        // the old text. Writing to the map directly also passes by SetString's length limit, which
        // an oversized text would fail.
        m_Values.insert_or_assign(backup, StoredValue(std::move(row.text)));
        MarkUnsaved(backup);
        // The key is marked but no longer has a value, which is how a removal is recorded (see
        // DeleteKey).
        MarkUnsaved(row.key);
    }
}

bool KeyValueStore::Close() {
    const bool saved = Save();
    m_Database->Close();
    m_Values.clear();
    // The marks go even when the save failed. Left in place beside the emptied map, they would
    // look like deletions to the next file's first save.
    m_UnsavedKeys.clear();
    m_DeleteAllUnsaved = false;
    m_UnsavedSeconds = 0.0;
    return saved;
}

bool KeyValueStore::IsOpen() const { return m_Database->IsOpen(); }

// Null both for a missing key and for a value of another type. The pointer leads into the map, so
// use it before the entry is changed or erased.
template <class T>
const T* KeyValueStore::Find(std::string_view key) const {
    const auto found = m_Values.find(key);
    return found == m_Values.end() ? nullptr : std::get_if<T>(&found->second);
}

template <class T>
void KeyValueStore::Store(std::string_view key, T value) {
    const auto found = m_Values.find(key);
    if (found == m_Values.end()) {
        m_Values.emplace(std::string(key), StoredValue(std::move(value)));
    } else {
        // An equal value of the same type leaves the key unmarked, so repeated Sets cause no save.
        // The type counts too: int 1 over float 1.0 is a change. A float NaN never equals itself
        // and is marked every time.
        if (const T* current = std::get_if<T>(&found->second); current != nullptr && *current == value) return;
        found->second = std::move(value);
    }
    MarkUnsaved(key);
}

// The lookup comes first so that a key already marked costs no new string. The waiting time is
// left alone, so later changes do not postpone the periodic save.
void KeyValueStore::MarkUnsaved(std::string_view key) {
    if (m_UnsavedKeys.find(key) == m_UnsavedKeys.end()) m_UnsavedKeys.emplace(key);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (value.size() > MaxValueBytes) {
        Log::Error("Key/value store: the value of key '" + std::string(key) + "' is " + std::to_string(value.size()) +
                   " bytes, more than the " + std::to_string(MaxValueBytes) + " allowed; not stored");
        return false;
    }
    // A key that holds a text already takes the new one into that text's storage.
    if (const auto found = m_Values.find(key); found != m_Values.end()) {
        if (std::string* current = std::get_if<std::string>(&found->second)) {
            if (*current == value) return true;
            current->assign(value);
            MarkUnsaved(key);
            return true;
        }
    }
    // Reached when the key is missing or holds another type, which the text then replaces.
    Store(key, std::string(value));
    return true;
}

bool KeyValueStore::CopyValue(std::string_view from, std::string_view to) {
    const auto found = m_Values.find(from);
    if (found == m_Values.end()) return false;
    // A copy of its own lets Store move the value into `to` while the entry under `from` keeps its
    // own. With `from` equal to `to`, Store finds the value unchanged and marks nothing.
    StoredValue copy = found->second;
    // The visit calls Store with the type actually held, so a copied int stays an int.
    std::visit([this, to](auto& value) { Store(to, std::move(value)); }, copy);
    return true;
}

void KeyValueStore::SetInt(std::string_view key, int value) { Store(key, value); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Store(key, value); }
void KeyValueStore::SetBool(std::string_view key, bool value) { Store(key, value); }

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value != nullptr ? *value : defaultValue;
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

bool KeyValueStore::GetBool(std::string_view key, bool defaultValue) const {
    const bool* value = Find<bool>(key);
    return value != nullptr ? *value : defaultValue;
}

bool KeyValueStore::HasKey(std::string_view key) const { return m_Values.find(key) != m_Values.end(); }

bool KeyValueStore::HasString(std::string_view key) const { return Find<std::string>(key) != nullptr; }

bool KeyValueStore::DeleteKey(std::string_view key) {
    const auto found = m_Values.find(key);
    if (found == m_Values.end()) return false;
    m_Values.erase(found);
    // The mark outlives the value: a marked key absent from m_Values stands for a row to remove.
    MarkUnsaved(key);
    return true;
}

void KeyValueStore::DeleteAll() {
    m_Values.clear();
    // The flag covers every earlier change, so single marks are no longer needed. Keys set
    // afterwards are marked again and are written after the file is emptied.
    m_UnsavedKeys.clear();
    m_DeleteAllUnsaved = true;
}

bool KeyValueStore::HasUnsavedChanges() const { return m_DeleteAllUnsaved || !m_UnsavedKeys.empty(); }

bool KeyValueStore::Save() {
    if (!HasUnsavedChanges()) return true;
    // Reset before the attempt, not after success, so that a failing save is retried by Tick once
    // per interval instead of every frame.
    m_UnsavedSeconds = 0.0;
    if (!IsOpen()) {
        Log::Error("Key/value store '" + m_FilePath.string() + "': save failed, the file is not open");
        return false;
    }
    // The marks are cleared only after a successful write. On failure they stay, and the next Save
    // tries the same changes together with any newer ones.
    if (!m_Database->Write(m_DeleteAllUnsaved, m_UnsavedKeys, m_Values)) return false;
    m_UnsavedKeys.clear();
    m_DeleteAllUnsaved = false;
    return true;
}

void KeyValueStore::Tick(double realDeltaSeconds) {
    if (m_AutoSaveIntervalSeconds <= 0.0 || !HasUnsavedChanges()) return;
    // Time counts only while something is unsaved. With the default 5 seconds and frames of 0.5,
    // the tenth Tick after a change saves, however many more changes came in between.
    m_UnsavedSeconds += realDeltaSeconds;
    if (m_UnsavedSeconds >= m_AutoSaveIntervalSeconds) Save();
}

// Time already waited still counts: after 3 seconds, a new interval of 2 makes the next Tick with
// unsaved changes save.
void KeyValueStore::SetAutoSaveInterval(double seconds) { m_AutoSaveIntervalSeconds = seconds; }

void KeyValueStore::SetBusyTimeout(int milliseconds) {
    // Kept as well as passed on, because each later Open hands the stored value to the database
    // again.
    m_BusyTimeoutMilliseconds = milliseconds;
    m_Database->SetBusyTimeout(milliseconds);
}

void KeyValueStore::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void KeyValueStore::OnApplicationQuit() { Close(); }

KeyValueStore& KeyValueStore::Main() {
    KeyValueStore& store = MainInstance();
    if (!g_MainOpened) {
        // Set before Open so that a failed open is not tried again at each call. The store then
        // works in memory only, and callers still get a usable reference.
        g_MainOpened = true;
        store.Open(DefaultFilePath());
    }
    return store;
}

bool KeyValueStore::OpenMain(const std::filesystem::path& file) {
    // Claims the first open, so Main will not replace this file with the default one, even if
    // opening it fails. A main store already open is saved and closed by Open.
    g_MainOpened = true;
    return MainInstance().Open(file);
}

void KeyValueStore::ResetMain() {
    // The store object itself survives, so references from Main stay valid, and its auto-save
    // interval and busy timeout keep their values.
    MainInstance().Close();
    g_MainOpened = false;
}

std::filesystem::path KeyValueStore::DefaultFilePath() { return PersistentDataPath() / FileName; }

}  // namespace engine
