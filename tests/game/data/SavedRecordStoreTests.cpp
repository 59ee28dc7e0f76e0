// The settings store as the services use it: an unreadable record is kept aside and never lost, a
// restarted store gives back every record, and the extra flushes on quit and after battle results.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "framework/core/KeyValueSettingHelper.h"
#include "framework/core/DefaultSettingHelper.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/SavedRecordStore.h"
#include "runtime/engine/storage/BackupKeys.h"
#include "game/data/records/GMUserData.h"
#include "game/data/records/GoodsData.h"
#include "game/data/records/RankData.h"
#include "game/data/records/WardrobeRecords.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/engine/storage/KeyValueStore.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk::main {
namespace {

using engine::LogType;
using DataKey = Constant::DataKey;

// Records are compared by their JSON text, so the types need no operator== and a failure prints
// both sides in full.
template <class T>
std::string Text(const T& record) {
    return MapperJsonHelper::ToJson(record);
}

// GoogleTest builds a new fixture for each test, so each one starts with empty settings and an
// empty log.
class SavedRecordStoreTest : public ::testing::Test {
protected:
    // The cast is unchecked and holds because m_Settings is built on a MemorySettingHelper below;
    // change the two together.
    appfw::MemorySettingHelper& Memory() { return static_cast<appfw::MemorySettingHelper&>(m_Settings.Helper()); }

    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
    test::LogRecorder m_Log;
};

// Load must leave the caller's record alone when the text is unreadable, copy the text to the
// backup key, and leave the key open for a new save.
TEST_F(SavedRecordStoreTest, AnUnreadableRecordIsKeptAsideAndTheOwnerGoesOnWithDefaults) {
    // Three ways to be unreadable: JSON cut off in the middle, a string where a number belongs,
    // and an array where an object belongs.
    const char* const badTexts[] = {"{\"mPlayerLevel\":7", R"({"mPlayerLevel":"seven"})", "[]"};
    for (const char* bad : badTexts) {
        // Also removes the backup of the pass before; otherwise the next bad text would go to a
        // numbered key and not to UsetData.corrupt.
        m_Settings.RemoveAllSettings();
        m_Settings.SetString(DataKey::UsetData, bad);
        GMUserData user;
        // A marker that neither the bad texts nor a default would put there, so a partly filled or
        // reset record shows up.
        user.mName = "untouched";
        EXPECT_EQ(SavedRecordStore::Load(m_Settings, DataKey::UsetData, user), RecordLoad::SetAside) << bad;
        EXPECT_EQ(user.mName, "untouched") << bad;
        // The backup is the stored text itself, character for character, not a repaired or
        // rewritten form.
        EXPECT_EQ(m_Settings.GetString("UsetData.corrupt"), bad);
        EXPECT_TRUE(m_Log.Has(LogType::Error, "'UsetData'")) << bad;

        // The owner writes its default over the key; the next start reads it and sets nothing aside.
        SavedRecordStore::Save(m_Settings, DataKey::UsetData, GMUserData::NewProfile(1, 100));
        // Unlike Held, SetAside leaves the key writable, so the default just saved is what is read
        // here.
        EXPECT_EQ(SavedRecordStore::Load(m_Settings, DataKey::UsetData, user), RecordLoad::Read);
        EXPECT_EQ(user.mPlayerLevel, 1);
        // Neither the save nor the second load may touch the backup.
        EXPECT_EQ(m_Settings.GetString("UsetData.corrupt"), bad);
    }
}

// A number or a flag where a record belongs (an older build, another writer) is no record either: it is
// kept aside with its type before the owner's defaults go over the key.
TEST_F(SavedRecordStoreTest, ANumberOrFlagUnderARecordKeyIsKeptAsideWithItsType) {
    // Each row pairs a typed setter with the getter of the same type on the backup key, so a copy
    // turned into text would not pass.
    const struct {
        const char* what;
        std::function<void(appfw::SettingComponent&)> store;
        // The fallback given to each getter differs from the stored value (0 against 5, 0.0
        // against 2.5, false against true), so a missing backup can not pass for a kept one. 2.5
        // is exact in a float, which makes the == sound.
        std::function<bool(const appfw::SettingComponent&)> kept;
    } cases[] = {
        {"int", [](appfw::SettingComponent& s) { s.SetInt(DataKey::GoodsData, 5); },
         [](const appfw::SettingComponent& s) { return s.GetInt("GoodsData.corrupt", 0) == 5; }},
        {"float", [](appfw::SettingComponent& s) { s.SetFloat(DataKey::GoodsData, 2.5f); },
         [](const appfw::SettingComponent& s) { return s.GetFloat("GoodsData.corrupt", 0.0f) == 2.5f; }},
        {"bool", [](appfw::SettingComponent& s) { s.SetBool(DataKey::GoodsData, true); },
         [](const appfw::SettingComponent& s) { return s.GetBool("GoodsData.corrupt", false); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        m_Settings.RemoveAllSettings();
        // Without this the error of the row before would satisfy the HasError check below.
        m_Log.Clear();
        c.store(m_Settings);
        GoodsCounts goods;
        EXPECT_EQ(SavedRecordStore::Load(m_Settings, DataKey::GoodsData, goods), RecordLoad::SetAside);
        EXPECT_TRUE(c.kept(m_Settings));
        // The log has to name both the key and the place its value went, so that the value can be
        // found again.
        EXPECT_TRUE(m_Log.HasError({"'GoodsData'", "'GoodsData.corrupt'"}));
        EXPECT_TRUE(SavedRecordStore::Save(m_Settings, DataKey::GoodsData, GoodsCounts::Starting()));
        EXPECT_EQ(SavedRecordStore::Load(m_Settings, DataKey::GoodsData, goods), RecordLoad::Read);
        // Checked a second time because the defaults have now been written over the original key.
        EXPECT_TRUE(c.kept(m_Settings));
    }
}

// Backups fill numbered keys up to engine::MaxBackupKeys. When all are taken the last one is
// overwritten, so the earliest corruptions stay and the newest is kept too.
TEST_F(SavedRecordStoreTest, ALaterCorruptionTakesTheNextBackupKey) {
    m_Settings.SetString(DataKey::RankData, "first bad");
    RankData league;
    SavedRecordStore::Load(m_Settings, DataKey::RankData, league);
    m_Settings.SetString(DataKey::RankData, "second bad");
    SavedRecordStore::Load(m_Settings, DataKey::RankData, league);
    EXPECT_EQ(m_Settings.GetString("RankData.corrupt"), "first bad");
    EXPECT_EQ(m_Settings.GetString("RankData.corrupt.2"), "second bad");

    // Two corruptions are already stored, so n counts on from 3 and runs two past the limit. If
    // the limit were 5, bad 3 to bad 5 would fill the free keys, and bad 6 and then bad 7 would
    // both land on the fifth.
    for (int n = 3; n <= engine::MaxBackupKeys + 2; ++n) {
        m_Settings.SetString(DataKey::RankData, "bad " + std::to_string(n));
        SavedRecordStore::Load(m_Settings, DataKey::RankData, league);
    }
    EXPECT_EQ(m_Settings.GetString("RankData.corrupt"), "first bad");
    EXPECT_EQ(m_Settings.GetString(engine::BackupKey(DataKey::RankData, engine::MaxBackupKeys)),
              "bad " + std::to_string(engine::MaxBackupKeys + 2));
    const int pastTheLast = engine::MaxBackupKeys + 1;
    // No key is made beyond the limit, however often the record goes bad.
    EXPECT_FALSE(m_Settings.HasSetting(engine::BackupKey(DataKey::RankData, pastTheLast)));
}

// A helper that refuses every copy: the one case where an unreadable record can not be kept aside.
class NoCopyHelper final : public appfw::ISettingHelper {
public:
    int Count() const override { return m_Memory.Count(); }
    // Load and Save report success without doing anything, so the refused copy is the one failure
    // a test meets.
    bool Load() override { return true; }
    bool Save() override { return true; }
    std::vector<std::string> GetAllSettingNames() const override { return m_Memory.GetAllSettingNames(); }
    // Reads, writes and removals pass through to m_Memory, so a bad record can be stored and read
    // back as usual.
    bool HasSetting(std::string_view name) const override { return m_Memory.HasSetting(name); }
    bool HasString(std::string_view name) const override { return m_Memory.HasString(name); }
    bool RemoveSetting(std::string_view name) override { return m_Memory.RemoveSetting(name); }
    void RemoveAllSettings() override { m_Memory.RemoveAllSettings(); }
    bool GetBool(std::string_view name, bool value) const override { return m_Memory.GetBool(name, value); }
    void SetBool(std::string_view name, bool value) override { m_Memory.SetBool(name, value); }
    int GetInt(std::string_view name, int value) const override { return m_Memory.GetInt(name, value); }
    void SetInt(std::string_view name, int value) override { m_Memory.SetInt(name, value); }
    float GetFloat(std::string_view name, float value) const override { return m_Memory.GetFloat(name, value); }
    bool SetFloat(std::string_view name, float value) override { return m_Memory.SetFloat(name, value); }
    std::string GetString(std::string_view name, std::string_view value) const override {
        return m_Memory.GetString(name, value);
    }
    bool SetString(std::string_view name, std::string_view value) override { return m_Memory.SetString(name, value); }
    // False tells the caller that no copy was made; nothing is written under the target name.
    bool CopySetting(std::string_view, std::string_view) override { return false; }

private:
    appfw::MemorySettingHelper m_Memory;
};

// When the backup fails, the text under the key is the last copy there is. Load answers Held, and
// from then on the key refuses to be saved over or removed.
TEST_F(SavedRecordStoreTest, ARecordThatCanNotBeKeptAsideIsNeverWrittenOver) {
    // A store of its own in place of m_Settings, because the helper is fixed when the component is
    // built. The log is still the fixture's.
    appfw::SettingComponent settings(std::make_unique<NoCopyHelper>());
    settings.SetString(DataKey::UsetData, "{\"mPlayerLevel\":");
    GMUserData user;
    EXPECT_EQ(SavedRecordStore::Load(settings, DataKey::UsetData, user), RecordLoad::Held);
    EXPECT_TRUE(m_Log.Has(LogType::Error, "can not be kept under 'UsetData.corrupt'"));
    EXPECT_FALSE(SavedRecordStore::Save(settings, DataKey::UsetData, GMUserData::NewProfile(1, 100)));
    // The hold also covers a removal asked of the component directly, not just saves through
    // SavedRecordStore.
    EXPECT_FALSE(settings.RemoveSetting(DataKey::UsetData));
    // Reading the held key still works and gives the unreadable text unchanged.
    EXPECT_EQ(settings.GetString(DataKey::UsetData), "{\"mPlayerLevel\":");
    EXPECT_TRUE(m_Log.Has(LogType::Error, "'UsetData' was not saved"));
    // Other records are saved as ever.
    EXPECT_TRUE(SavedRecordStore::Save(settings, DataKey::GoodsData, GoodsCounts::Starting()));
}

// An empty text holds nothing worth keeping, so it is treated as a key that was never written: no
// backup and no error, and the owner starts from defaults.
TEST_F(SavedRecordStoreTest, AMissingKeyAndAnEmptyTextAreBothMissing) {
    GoodsCounts goods;
    EXPECT_EQ(SavedRecordStore::Load(m_Settings, DataKey::GoodsData, goods), RecordLoad::Missing);
    m_Settings.SetString(DataKey::GoodsData, "");
    EXPECT_EQ(SavedRecordStore::Load(m_Settings, DataKey::GoodsData, goods), RecordLoad::Missing);
    EXPECT_FALSE(m_Settings.HasSetting("GoodsData.corrupt"));
    EXPECT_EQ(m_Log.Count(LogType::Error), 0);
}

// SaveOnQuit takes no argument and finds the settings through the static GameEntryBase::Setting,
// so the test has to set that pointer itself.
TEST_F(SavedRecordStoreTest, QuitMakesTheStoreDurable) {
    GameEntryBase::Setting = &m_Settings;
    EXPECT_TRUE(SavedRecordStore::SaveOnQuit());
    // One flush for one quit, counted by the memory helper.
    EXPECT_EQ(Memory().SaveCount(), 1);

    // Covers a quit without a settings component, and also clears the static pointer before the
    // fixture it points into is destroyed. The checks above are EXPECTs, so this line is reached
    // even when they fail.
    GameEntryBase::Setting = nullptr;
    EXPECT_FALSE(SavedRecordStore::SaveOnQuit());
    EXPECT_TRUE(m_Log.Has(LogType::Error, "on quit"));
}

// The store's size limit, from both sides: a record too long to save is reported to its owner and the
// stored one stays; a record over the limit that another writer left, though it would read, could never
// be saved again: it is kept aside whole when the store opens, and the owner starts from defaults.
TEST(SavedRecordStoreLimit, OversizedRecordsAreReportedOrKeptAsideNeverLost) {
    // Declared before the stores, so it is destroyed after them.
    test::TempFolder folder;
    const std::filesystem::path file = folder.Path() / engine::KeyValueStore::FileName;
    test::LogRecorder log;
    {
        engine::KeyValueStore store;
        // ASSERT here and at the other steps on the file, because nothing after them means
        // anything once one has failed.
        ASSERT_TRUE(store.Open(file));
        appfw::SettingComponent settings(std::make_unique<KeyValueSettingHelper>(store));
        ASSERT_TRUE(SavedRecordStore::Save(settings, DataKey::UsetData, GMUserData::NewProfile(1, 100)));
        // Taken before the failing save, to show below that the refusal left the stored text as it
        // was.
        const std::string stored = settings.GetString(DataKey::UsetData);
        GMUserData runaway = GMUserData::NewProfile(1, 100);
        // The name alone fills the limit, so the field names and quotes around it push the
        // record's text over.
        runaway.mName.assign(engine::KeyValueStore::MaxValueBytes, 'n');
        EXPECT_FALSE(SavedRecordStore::Save(settings, DataKey::UsetData, runaway));
        EXPECT_TRUE(log.Has(LogType::Error, "'UsetData' was not saved"));
        EXPECT_EQ(settings.GetString(DataKey::UsetData), stored);
        // Closed before the next block opens the same file through SQLite itself.
        ASSERT_TRUE(store.Close());
    }
    // A plain SQLite connection plays the other writer, because the store's own Save refuses a
    // value this long.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // SQLite builds the long name itself: zeroblob(N) is N zero bytes, hex writes each as 00, and
    // replace turns each 00 into one n. For N = 3 that is 000000 and then nnn. The row takes the
    // place of the UsetData record saved above.
    const std::string insert = "INSERT OR REPLACE INTO entries(name, type, value) VALUES ('UsetData', 1, "
                               "'{\"mPlayerLevel\":4,\"mName\":\"' || replace(hex(zeroblob(" +
                               std::to_string(engine::KeyValueStore::MaxValueBytes) + ")), '00', 'n') || '\"}')";
    ASSERT_EQ(sqlite3_exec(other, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        appfw::SettingComponent settings(std::make_unique<KeyValueSettingHelper>(store));
        // Checked before any Load: the move to the backup key happens while the store opens.
        EXPECT_TRUE(log.HasError({"'UsetData'", "'UsetData.corrupt'"}));
        GMUserData user;
        // Missing and not SetAside, since the key is already empty by the time Load looks at it.
        EXPECT_EQ(SavedRecordStore::Load(settings, DataKey::UsetData, user), RecordLoad::Missing);
        EXPECT_TRUE(SavedRecordStore::Save(settings, DataKey::UsetData, GMUserData::NewProfile(1, 100)));
        ASSERT_TRUE(store.Close());
    }
    // Drops the errors of the earlier steps, so the count below is of the third opening alone.
    log.Clear();
    // The oversized text now sits under the backup key, and opening the file again must neither
    // report it nor move it on.
    engine::KeyValueStore reader;
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(log.Count(LogType::Error), 0);
    const std::string kept = reader.GetString("UsetData.corrupt");
    // The length of everything around the name, 29 characters, so the kept text must be
    // MaxValueBytes + 29 long; a shortened copy would fail.
    const std::size_t frame = std::string_view(R"({"mPlayerLevel":4,"mName":""})").size();
    EXPECT_EQ(kept.size(), engine::KeyValueStore::MaxValueBytes + frame);
    // rfind with position 0 can match at the very start and nowhere else, which makes it a
    // starts-with check.
    EXPECT_EQ(kept.rfind(R"({"mPlayerLevel":4,)", 0), 0u);
    // Level 1 comes from the new profile and level 4 from the other writer, so this tells the two
    // records apart.
    EXPECT_NE(reader.GetString(DataKey::UsetData).find("\"mPlayerLevel\":1"), std::string::npos);
}

// One kind of durable store: opens the settings on a folder (again after a restart) and closes them.
struct StoreKind {
    const char* Name;
    // The caller owns the component and has to be done with it before calling Close, since the
    // helper may work on a store that Close shuts.
    std::function<std::unique_ptr<appfw::SettingComponent>(const std::filesystem::path& folder)> Open;
    std::function<void()> Close;
};

// Runs the same records through both durable stores: save, compare the stored text, flush, close,
// open again on the same folder, load into new records and compare once more.
TEST(SavedRecordStoreRestart, RecordsSurviveSaveCloseAndReopen) {
    test::LogRecorder log;
    // Lives outside the loop because both lambdas capture it by reference and each opened
    // component works on it.
    engine::KeyValueStore keyValueStore;
    const StoreKind kinds[] = {
        {"key/value store",
         [&keyValueStore](const std::filesystem::path& folder) {
             // An EXPECT, since an ASSERT can not return from a lambda that answers a pointer.
             EXPECT_TRUE(keyValueStore.Open(folder / engine::KeyValueStore::FileName));
             return std::make_unique<appfw::SettingComponent>(std::make_unique<KeyValueSettingHelper>(keyValueStore));
         },
         [&keyValueStore] { EXPECT_TRUE(keyValueStore.Close()); }},
        {"settings file",
         [](const std::filesystem::path& folder) {
             // The file is read by the explicit Load and not by the constructor. On the first
             // opening the folder is new, and Load must still report success.
             auto settings = std::make_unique<appfw::SettingComponent>(std::make_unique<DefaultSettingHelper>(folder));
             EXPECT_TRUE(settings->Load());
             return settings;
         },
         [] {}},
    };

    GMUserData user = GMUserData::NewProfile(2, 105);
    user.mName = "Ines";
    // 412.5 has an exact binary form, so it must come back as the same text.
    user.mBestSurvivalTime = 412.5;
    NewSnakeSkinData wardrobe;
    wardrobe.mSkinList = {1, 5};
    // A custom skin under a negative id, which has to pass the range checks on loading unchanged.
    wardrobe.mCustomizeSkinList = {{-1, {3, 3, 7}}};
    // The groups are added as 2 and then 1, so the text compared after the restart also covers
    // their order.
    ReactionGroupDictionary groups;
    groups.Add(2, ReactionGroupData{2, 1, 0});
    groups.Add(1, ReactionGroupData{1, 0, 3});
    RankData league;
    league.PlayerData = {"Ines", "", 40, 3, 1, 2, 2, 4, true, {}};
    // Three equal entries, which must come back as three and not be merged.
    league.SameRankData.resize(3, RankItemData{"", "", 0, 0, 7, 1, 1, 1, false, {}});

    for (const StoreKind& kind : kinds) {
        // A new folder for each kind, so neither store finds the other's files.
        test::TempFolder folder;
        {
            std::unique_ptr<appfw::SettingComponent> settings = kind.Open(folder.Path());
            SavedRecordStore::Save(*settings, DataKey::UsetData, user);
            SavedRecordStore::Save(*settings, DataKey::NewSkinData, wardrobe);
            SavedRecordStore::Save(*settings, DataKey::ReactionGroupData, groups);
            SavedRecordStore::Save(*settings, DataKey::GoodsData, GoodsCounts::Starting());
            SavedRecordStore::Save(*settings, DataKey::RankData, league);
            // Member-list records are written as text directly: the same text as their codec's.
            EXPECT_EQ(settings->GetString(DataKey::UsetData), Text(user)) << kind.Name;
            EXPECT_EQ(settings->GetString(DataKey::NewSkinData), Text(wardrobe)) << kind.Name;
            EXPECT_EQ(settings->GetString(DataKey::RankData), Text(league)) << kind.Name;
            // The flush that makes the records durable; the restart below reads what it left in
            // the folder.
            EXPECT_TRUE(settings->Save()) << kind.Name;
            kind.Close();
        }
        // Stands for the restart: the first component is gone, so what is read now comes from the
        // folder.
        std::unique_ptr<appfw::SettingComponent> settings = kind.Open(folder.Path());
        // New records, so a field that was not read back shows its default and the text comparison
        // fails.
        GMUserData readUser;
        NewSnakeSkinData readWardrobe;
        ReactionGroupDictionary readGroups;
        GoodsCounts readGoods;
        RankData readLeague;
        EXPECT_EQ(SavedRecordStore::Load(*settings, DataKey::UsetData, readUser), RecordLoad::Read) << kind.Name;
        EXPECT_EQ(SavedRecordStore::Load(*settings, DataKey::NewSkinData, readWardrobe), RecordLoad::Read);
        EXPECT_EQ(SavedRecordStore::Load(*settings, DataKey::ReactionGroupData, readGroups), RecordLoad::Read);
        EXPECT_EQ(SavedRecordStore::Load(*settings, DataKey::GoodsData, readGoods), RecordLoad::Read);
        EXPECT_EQ(SavedRecordStore::Load(*settings, DataKey::RankData, readLeague), RecordLoad::Read);
        EXPECT_EQ(Text(readUser), Text(user)) << kind.Name;
        EXPECT_EQ(Text(readWardrobe), Text(wardrobe)) << kind.Name;
        EXPECT_EQ(Text(readGroups), Text(groups)) << kind.Name;
        // The goods are checked by one count: Starting gives 300 of item 11001.
        EXPECT_EQ(readGoods.Get(11001), 300) << kind.Name;
        EXPECT_EQ(Text(readLeague), Text(league)) << kind.Name;
        // The key/value store outlives this pass, so it has to let go of its file before the
        // folder is destroyed.
        kind.Close();
    }
}

}  // namespace
}  // namespace qk::main
