// The key/value store's contract: typed round trips through the file, nothing on disk before Save,
// save timing (tick, pause, quit), failed saves reported and retried, and unusable files left alone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "runtime/engine/storage/KeyValueStore.h"
#include "runtime/engine/storage/PersistentDataPath.h"
#include "tests/runtime/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

using namespace std::string_literals;

// Entries travel from a table through `Put` into a store, and `ExpectHolds` reads them back
// through each typed getter, before and after a save. The fixture gives each test its own folder
// and a way to look at the file through a second store, so the tests can tell what is only in
// memory from what has reached the disk. Where the store itself cannot produce a state, such as a
// lock, a refused row or a mistyped one, the tests use SQLite directly on the same file.
struct Entry {
    std::string key;
    StoredValue value;
};

// The lambda is instantiated once per type the variant can hold, so the branches need `if
// constexpr`: with a plain `if`, `SetInt` would also have to compile for a string. A type added to
// the variant needs a branch here, or its entries are skipped without a word.
void Put(KeyValueStore& store, const Entry& entry) {
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>) {
                // `SetString` can refuse a value by its size, so its result is checked here; a
                // refusal would otherwise surface only later, as a missing key.
                EXPECT_TRUE(store.SetString(entry.key, value));
            }
            if constexpr (std::is_same_v<T, int>) store.SetInt(entry.key, value);
            if constexpr (std::is_same_v<T, float>) store.SetFloat(entry.key, value);
            if constexpr (std::is_same_v<T, bool>) store.SetBool(entry.key, value);
        },
        entry.value);
}

// The Get of the entry's own type gives its value bit for bit; the Gets of the other types give their
// defaults.
void ExpectHolds(const KeyValueStore& store, const Entry& entry) {
    // No entry in the tables passed here holds any of these three defaults, so a getter that falls
    // back cannot be mistaken for one that found the value.
    const std::string defaultText = "default";
    const int defaultInt = -77;
    const float defaultFloat = -7.5f;
    const bool isString = std::holds_alternative<std::string>(entry.value);
    const bool isInt = std::holds_alternative<int>(entry.value);
    const bool isFloat = std::holds_alternative<float>(entry.value);
    const bool isBool = std::holds_alternative<bool>(entry.value);
    EXPECT_TRUE(store.HasKey(entry.key));
    EXPECT_EQ(store.GetString(entry.key, defaultText), isString ? std::get<std::string>(entry.value) : defaultText);
    EXPECT_EQ(store.GetInt(entry.key, defaultInt), isInt ? std::get<int>(entry.value) : defaultInt);
    // Compared as bits because float equality is wrong at both ends: a NaN never equals itself,
    // and -0.0 equals 0.0, so a lost sign would go unnoticed.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(store.GetFloat(entry.key, defaultFloat)),
              std::bit_cast<std::uint32_t>(isFloat ? std::get<float>(entry.value) : defaultFloat));
    // Both defaults, so that a bool read from an int key (or the reverse) shows.
    for (const bool defaultBool : {false, true})
        EXPECT_EQ(store.GetBool(entry.key, defaultBool), isBool ? std::get<bool>(entry.value) : defaultBool);
}

// Empty for anything but a regular file.
std::string ReadBytes(const std::filesystem::path& file) {
    // Some paths compared by the tests name a folder, or lie below a plain file; they read as
    // empty text.
    if (!std::filesystem::is_regular_file(file)) return {};
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Since 131 is odd, the multiples run through all 256 byte values before repeating: 0, 131, 6 (262
// - 256), 137 and so on. A text of 256 bytes or more therefore holds nul bytes and sequences that
// are not valid UTF-8.
std::string EveryByte(std::size_t length) {
    std::string text(length, '\0');
    for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>(i * 131 % 256);
    return text;
}

class KeyValueStoreTest : public ::testing::Test {
protected:
    // In a folder that does not exist yet: Open creates it.
    std::filesystem::path File() const { return m_Folder.Path() / "saves" / KeyValueStore::FileName; }

    // What a fresh reader finds on disk under `key`, as text ("-" when missing).
    std::string OnDisk(std::string_view key) const {
        // A separate store knows only what the file holds, so changes still pending in the store
        // under test stay invisible to it. It opens the file while that other store may still have
        // it open.
        KeyValueStore reader;
        EXPECT_TRUE(reader.Open(File()));
        if (!reader.HasKey(key)) return "-";
        // A key that exists but is not an int comes out as the text of INT_MIN, which differs from
        // the "-" of a missing key.
        return std::to_string(reader.GetInt(key, INT_MIN));
    }

    // GoogleTest builds a new fixture object for every test, so no test sees another's files
    // through this folder.
    testing::TemporaryFolder m_Folder;
};

TEST_F(KeyValueStoreTest, EveryTypeAndKeyRoundTripsThroughTheFile) {
    // Keys must be distinct, since all entries live in one store and a repeated key would
    // overwrite the earlier one. The `s` suffix matters for the texts with a nul inside: a plain
    // literal would be cut at the nul.
    const std::vector<Entry> entries = {
        {"name", "Snake"s},
        {"", "the empty key"s},
        {"ключ 🐍 キー", "ünïcödé"s},
        {"quote'); DROP TABLE entries;--", "bound, not spliced"s},
        {"nul\0inside"s, "value\0with nul"s},
        {"numeric text", "12"s},  // stays text: the column converts nothing
        {"empty text", ""s},
        {"record", EveryByte(300 * 1024)},
        {"largest", std::string(KeyValueStore::MaxValueBytes, 'x')},
        {"zero", 0},
        {"int max", INT_MAX},
        {"int min", INT_MIN},
        {"pi", 3.14159274f},
        {"negative zero", -0.0f},
        {"smallest", std::numeric_limits<float>::denorm_min()},
        {"infinity", -std::numeric_limits<float>::infinity()},
        {"nan", std::numeric_limits<float>::quiet_NaN()},
        {"on", true},
        {"off", false},
    };
    {
        KeyValueStore writer;
        ASSERT_TRUE(writer.Open(File()));
        for (const Entry& entry : entries) Put(writer, entry);
        // Checked in a second loop, after every `Put`, so that an entry disturbed by a later one
        // shows up too. The same checks run again on the reader, which holds memory and file to
        // the same answers.
        for (const Entry& entry : entries) ExpectHolds(writer, entry);
        ASSERT_TRUE(writer.Save());
    }
    KeyValueStore reader;
    ASSERT_TRUE(reader.Open(File()));
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.key);
        ExpectHolds(reader, entry);
    }
    EXPECT_FALSE(reader.HasKey("missing"));
    EXPECT_EQ(reader.GetString("missing", "fallback"), "fallback");
    // Loading entries must not count as changing them, or merely opening a file would lead to a
    // save.
    EXPECT_FALSE(reader.HasUnsavedChanges());
}

TEST_F(KeyValueStoreTest, OnlySaveWritesChangesAndDeletes) {
    KeyValueStore writer;
    ASSERT_TRUE(writer.Open(File()));
    // Reads all three keys at once, so each comparison also shows that the other keys did not
    // move.
    const auto disk = [&] { return OnDisk("kept") + " " + OnDisk("deleted") + " " + OnDisk("added"); };

    writer.SetInt("kept", 1);
    writer.SetInt("deleted", 2);
    EXPECT_EQ(disk(), "- - -");
    ASSERT_TRUE(writer.Save());
    EXPECT_EQ(disk(), "1 2 -");

    writer.SetInt("kept", 3);
    EXPECT_TRUE(writer.DeleteKey("deleted"));
    EXPECT_FALSE(writer.DeleteKey("never there"));
    writer.SetInt("added", 4);
    EXPECT_EQ(disk(), "1 2 -");
    ASSERT_TRUE(writer.Save());
    EXPECT_EQ(disk(), "3 - 4");

    // The new value is set after the clear but before the save, so one save has to drop the old
    // rows and still keep "added". Memory shows the clear at once, while the file stays at "3 - 4"
    // until then.
    writer.DeleteAll();
    writer.SetInt("added", 5);
    EXPECT_FALSE(writer.HasKey("kept"));
    EXPECT_EQ(disk(), "3 - 4");
    ASSERT_TRUE(writer.Save());
    EXPECT_EQ(disk(), "- - 5");

    writer.SetInt("added", 5);  // the same value again is no change
    EXPECT_FALSE(writer.HasUnsavedChanges());
}

TEST_F(KeyValueStoreTest, SavesAfterTheIntervalOnPauseAndOnQuit) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    using Action = std::function<void(KeyValueStore&)>;
    // The steps share one store and build on each other, so their order matters. The ticks of 4.9
    // and 0.2 add up to 5.1 and cross the default interval between them. The 100 seconds pass with
    // nothing to save, so the change to 2 starts its own count and one second is not enough. With
    // the interval at 0.5, a tick of exactly 0.5 already saves; at 0, even a million seconds do
    // not, yet quitting still does.
    const struct {
        const char* what;
        Action action;
        const char* onDisk;
    } steps[] = {
        {"set 1", [](KeyValueStore& s) { s.SetInt("k", 1); }, "-"},
        {"4.9 s pass", [](KeyValueStore& s) { s.Tick(4.9); }, "-"},
        {"0.2 s more", [](KeyValueStore& s) { s.Tick(0.2); }, "1"},
        {"idle time does not count", [](KeyValueStore& s) { s.Tick(100.0); s.SetInt("k", 2); s.Tick(1.0); }, "1"},
        {"resume", [](KeyValueStore& s) { s.OnApplicationPause(false); }, "1"},
        {"pause", [](KeyValueStore& s) { s.OnApplicationPause(true); }, "2"},
        {"shorter interval", [](KeyValueStore& s) { s.SetAutoSaveInterval(0.5); s.SetInt("k", 3); s.Tick(0.5); }, "3"},
        {"interval off", [](KeyValueStore& s) { s.SetAutoSaveInterval(0.0); s.SetInt("k", 4); s.Tick(1e6); }, "3"},
        {"quit", [](KeyValueStore& s) { s.OnApplicationQuit(); }, "4"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.action(store);
        EXPECT_EQ(OnDisk("k"), step.onDisk);
    }
    EXPECT_FALSE(store.IsOpen());
}

TEST_F(KeyValueStoreTest, FailedSaveChangesNothingOnDiskAndIsRetried) {
    // `cause` is run on a second connection to make the save fail, and `clear` on the same
    // connection to take the obstacle away. BEGIN IMMEDIATE takes SQLite's write lock at once,
    // without writing anything.
    const struct {
        const char* what;
        const char* cause;
        const char* clear;
        const char* message;
    } cases[] = {
        {"locked by another process", "BEGIN IMMEDIATE", "ROLLBACK", "database is locked"},
        // Fails after "a" was written inside the transaction: the save must roll back whole.
        {"a row refused mid-save",
         "CREATE TRIGGER refuse BEFORE INSERT ON entries WHEN NEW.name = 'b' "
         "BEGIN SELECT RAISE(ABORT, 'b refused'); END",
         "DROP TRIGGER refuse", "b refused"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases use the same path, so the folder is removed to start each from no file at
        // all.
        std::filesystem::remove_all(File().parent_path());
        KeyValueStore store;
        ASSERT_TRUE(store.Open(File()));
        // Keeps the locked case from waiting long for a lock that is not released until after the
        // failed save.
        store.SetBusyTimeout(20);
        store.SetInt("a", 1);
        store.SetInt("b", 1);
        // Puts both keys on disk as 1, so the failed save has an earlier state that must survive.
        ASSERT_TRUE(store.Save());
        store.SetInt("a", 2);
        store.SetInt("b", 2);

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(other, c.cause, nullptr, nullptr, nullptr), SQLITE_OK);
        {
            testing::ErrorCapture capture;
            EXPECT_FALSE(store.Save());
            EXPECT_TRUE(capture.HasError({File().string(), c.message}));
        }
        // The changes must stay pending after the failure, because the second `Save` below runs
        // without setting anything again.
        EXPECT_TRUE(store.HasUnsavedChanges());
        ASSERT_EQ(sqlite3_exec(other, c.clear, nullptr, nullptr, nullptr), SQLITE_OK);
        // "21" here would mean that the write of "a" outlived the refusal of "b".
        EXPECT_EQ(OnDisk("a") + OnDisk("b"), "11");
        sqlite3_close(other);

        EXPECT_TRUE(store.Save());
        EXPECT_EQ(OnDisk("a") + OnDisk("b"), "22");
    }
}

TEST_F(KeyValueStoreTest, OversizedValueIsRefusedAndTheOldOneKept) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(File()));
    ASSERT_TRUE(store.SetString("record", "old"));
    testing::ErrorCapture capture;
    // One byte over the limit. The round trip test stores a value of exactly `MaxValueBytes`, so
    // together they pin down the boundary.
    EXPECT_FALSE(store.SetString("record", std::string(KeyValueStore::MaxValueBytes + 1, 'x')));
    EXPECT_EQ(store.GetString("record"), "old");
    EXPECT_TRUE(capture.HasError({"record"}));
}

// Rows another writer (or a damaged save) left with a value that does not fit its type tag, or with a
// text longer than the store saves: each is moved, as text, to its backup key; the key reads as
// missing; one save writes the backup and drops the row, so the file never lacks both. A backup is
// read as it is at the next start, however long.
TEST_F(KeyValueStoreTest, MistypedAndOversizedRowsMoveToTheirBackupKeyBeforeTheKeyIsWritten) {
    // The length goes into SQL that builds the long text itself: `hex` turns n zero bytes into 2n
    // zeros, and `replace` makes one 'x' of each pair. For n = 3, '000000' becomes 'xxx'.
    const std::string oversized = std::to_string(KeyValueStore::MaxValueBytes + 1);
    // In the fourth case the first backup name is already taken by a row of its own, so the value
    // has to go to the ".2" name instead of replacing the older backup.
    const struct {
        const char* what;
        std::string rows;  // inserted straight into the file
        const char* key;
        const char* backup;
        std::string kept;
    } cases[] = {
        {"record under an int tag", "('UsetData', 2, '{\"mExp\":3}')", "UsetData", "UsetData.corrupt",
         R"({"mExp":3})"},
        {"number under a text tag", "('name', 1, 42)", "name", "name.corrupt", "42"},
        {"unknown tag", "('flag', 9, 'on')", "flag", "flag.corrupt", "on"},
        {"earlier backup present", "('GoodsData', 3, 'x'), ('GoodsData.corrupt', 1, 'older')", "GoodsData",
         "GoodsData.corrupt.2", "x"},
        {"text over the size limit", "('NewSkinData', 1, replace(hex(zeroblob(" + oversized + ")), '00', 'x'))",
         "NewSkinData", "NewSkinData.corrupt", std::string(KeyValueStore::MaxValueBytes + 1, 'x')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a new file. The store is opened once before the insert because
        // that creates the `entries` table the raw SQL needs.
        std::filesystem::remove_all(File().parent_path());
        { KeyValueStore creator; ASSERT_TRUE(creator.Open(File())); }
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
        const std::string insert = "INSERT INTO entries(name, type, value) VALUES " + c.rows;
        ASSERT_EQ(sqlite3_exec(other, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        {
            KeyValueStore store;
            testing::ErrorCapture capture;
            ASSERT_TRUE(store.Open(File()));
            // One error for each case: the row is reported once, and a valid earlier backup is not
            // reported at all.
            EXPECT_EQ(capture.Errors().size(), 1u);
            EXPECT_TRUE(capture.HasError({c.key, c.backup}));
            EXPECT_FALSE(store.HasKey(c.key));
            // The backup can be read from memory right after `Open`, before any save has written
            // it.
            EXPECT_TRUE(store.GetString(c.backup) == c.kept);
            // The owner's default goes over the key in the same save that writes the backup.
            ASSERT_TRUE(store.SetString(c.key, "default"));
            ASSERT_TRUE(store.Save());
        }
        KeyValueStore reader;
        testing::ErrorCapture capture;
        ASSERT_TRUE(reader.Open(File()));
        // The second start must find nothing left to move. For the oversized text this also shows
        // that its backup is not itself taken for a damaged row, which would add another backup at
        // each start.
        EXPECT_TRUE(capture.Errors().empty());
        EXPECT_EQ(reader.GetString(c.key), "default");
        EXPECT_TRUE(reader.GetString(c.backup) == c.kept);
    }
}

TEST_F(KeyValueStoreTest, UnusableFileIsLeftAloneAndSavesFail) {
    const struct {
        const char* what;
        std::function<std::filesystem::path(const std::filesystem::path& folder)> prepare;
    } cases[] = {
        {"folder in the way", [](const std::filesystem::path& folder) {
             // The folder is not empty, so a plain remove call could not clear it out of the way
             // either.
             std::filesystem::create_directories(folder / "taken" / "inside");
             return folder / "taken";
         }},
        {"file in the way of the folder", [](const std::filesystem::path& folder) {
             // The parent of the returned path is a regular file, so the store cannot create its
             // folder there.
             std::ofstream(folder / "plain") << "x";
             return folder / "plain" / KeyValueStore::FileName;
         }},
        {"written by a newer game", [](const std::filesystem::path& folder) {
             const std::filesystem::path file = folder / KeyValueStore::FileName;
             sqlite3* db = nullptr;
             sqlite3_open(file.c_str(), &db);
             // A sound database whose only obstacle is its version number, kept by SQLite in the
             // file itself. It must be refused, not treated as damaged and moved aside.
             sqlite3_exec(db, "CREATE TABLE future(x); PRAGMA user_version=99", nullptr, nullptr, nullptr);
             sqlite3_close(db);
             return file;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TemporaryFolder folder;
        const std::filesystem::path file = c.prepare(folder.Path());
        const std::string before = ReadBytes(file);
        testing::ErrorCapture capture;
        KeyValueStore store;
        EXPECT_FALSE(store.Open(file));
        EXPECT_FALSE(store.IsOpen());
        EXPECT_TRUE(capture.HasError({file.string()}));
        store.SetInt("k", 1);
        EXPECT_EQ(store.GetInt("k"), 1);  // memory still works
        // Without an open file the save fails, and the value stays in memory as an unsaved change.
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(store.HasUnsavedChanges());
        // Closed before the comparison, so that anything closing might do to the file is covered
        // by it.
        store.Close();
        EXPECT_TRUE(ReadBytes(file) == before);  // not EXPECT_EQ: no dump of the bytes
        for (const auto& item : std::filesystem::directory_iterator(folder.Path()))
            EXPECT_EQ(item.path().string().find(".corrupt"), std::string::npos) << item.path();
    }
}

// The only test that touches the process-wide main store.
TEST_F(KeyValueStoreTest, MainStoreOpensInTheDataFolderOnFirstUseAndQuitClosesIt) {
    KeyValueStore::ResetMain();  // other tests of this process may have used it first
    // Has to come before the first `Main()` call, which picks its file from this path when it
    // opens.
    SetPersistentDataPath(File().parent_path());
    KeyValueStore& main = KeyValueStore::Main();
    // Cleared as soon as the store is open, so the checks below also show that it keeps the file
    // it was opened with.
    SetPersistentDataPath({});
    EXPECT_TRUE(main.IsOpen());
    EXPECT_EQ(main.FilePath(), File());
    main.SetInt("k", 1);
    main.OnApplicationQuit();
    EXPECT_EQ(OnDisk("k"), "1");
    // Asking for the main store after the quit gives the same object, so references held elsewhere
    // stay valid.
    EXPECT_EQ(&KeyValueStore::Main(), &main);
    EXPECT_FALSE(main.IsOpen());  // not reopened behind the quit
}

}  // namespace
}  // namespace engine
