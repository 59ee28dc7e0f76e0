// The settings helpers: the settings file survives a crash between write and rename and keeps an
// unreadable file aside; the key/value helper round-trips through the engine's store; pausing flushes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <limits>

#include "framework/core/DefaultSettingHelper.h"
#include "framework/core/DefaultSettingJsonHelper.h"
#include "framework/core/DurableFile.h"
#include "framework/core/GamePlayerData.h"
#include "framework/core/KeyValueSettingHelper.h"
#include "framework/core/KeyValueSettingJsonHelper.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/core/FrameLoop.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk {
namespace {

using engine::LogType;

// Saves settings through one helper and reads them back through another built on the same folder
// or store, so that a value has to pass through the disk to be seen. SaveProgress leaves a known
// settings file; these two functions then read its raw bytes or replace them with damaged ones,
// and a new helper shows what a restart would find. The key/value test closes and reopens its
// store for the same reason. The last test sends pause notices through a frame loop and counts the
// saves they cause.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and a
// helper can open it straight away. Binary mode keeps the bytes as given.
void WriteText(const std::filesystem::path& path, std::string_view text) {
    std::ofstream(path, std::ios::binary) << text;
}

class SettingsFileTest : public ::testing::Test {
protected:
    // What a game run leaves in the settings file.
    void SaveProgress(int coins) {
        DefaultSettingHelper helper(m_Folder.Path());
        // Load also succeeds in a folder that has no settings file yet, which is the state on the
        // first call. A failed ASSERT here leaves only SaveProgress, not the test that called it.
        ASSERT_TRUE(helper.Load());
        helper.SetInt("Coins", coins);
        helper.SetBool("Setting.MusicMuted", true);
        // 0.25 is exact in binary, so the file holds the text "Value":0.25, which the non-finite
        // test searches for and replaces.
        helper.SetFloat("Setting.MusicVolume", 0.25f);
        helper.SetString("UsetData", R"({"mPlayerLevel":3})");
        ASSERT_TRUE(helper.Save());
    }
    std::filesystem::path FilePath() const { return m_Folder.Path() / DefaultSettingHelper::SettingFileName; }

    test::TempFolder m_Folder;
    test::LogRecorder m_Log;
};

TEST_F(SettingsFileTest, SavedValuesLoadBackWithTheirTypes) {
    SaveProgress(300);
    DefaultSettingJsonHelper helper(m_Folder.Path());  // the mapper's helper shares the file
    EXPECT_EQ(helper.FilePath(), FilePath().string());
    ASSERT_TRUE(helper.Load());
    EXPECT_EQ(helper.GetAllSettingNames(),
              (std::vector<std::string>{"Coins", "Setting.MusicMuted", "Setting.MusicVolume", "UsetData"}));
    EXPECT_EQ(helper.GetInt("Coins", 0), 300);
    EXPECT_TRUE(helper.GetBool("Setting.MusicMuted", false));
    EXPECT_FLOAT_EQ(helper.GetFloat("Setting.MusicVolume", 1.0f), 0.25f);
    EXPECT_EQ(helper.GetString("UsetData", ""), R"({"mPlayerLevel":3})");
    EXPECT_EQ(helper.GetInt("UsetData", -1), -1);                                 // a text is not read as a number
    EXPECT_EQ(m_Folder.FileNames(), std::vector<std::string>{"QKSettings.dat"});  // no temporary file left
}

TEST_F(SettingsFileTest, ACrashBetweenWriteAndRenameKeepsTheLastSave) {
    SaveProgress(300);
    const std::string saved = ReadText(FilePath());
    // Only supplies content: Serialize turns it into the text of a newer save without touching the
    // real file.
    appfw::MemorySettingHelper newer;
    newer.SetInt("Coins", 999);
    std::string error;
    // Does the first half of a save. The new content goes to the .tmp file beside the settings
    // file, which is not replaced.
    ASSERT_TRUE(DurableFile::WriteTemporaryFile(FilePath(), DefaultSettingHelper::Serialize(newer), error)) << error;
    // The process dies here, before the rename.

    EXPECT_EQ(m_Folder.FileNames(), (std::vector<std::string>{"QKSettings.dat", "QKSettings.dat.tmp"}));
    EXPECT_EQ(ReadText(FilePath()), saved);
    // Load reads only the settings file, so the 999 in the temporary file is never picked up.
    DefaultSettingHelper restarted(m_Folder.Path());
    ASSERT_TRUE(restarted.Load());
    EXPECT_EQ(restarted.GetInt("Coins", 0), 300);

    restarted.SetInt("Coins", 310);
    ASSERT_TRUE(restarted.Save());  // the stale temporary file is overwritten and renamed away
    EXPECT_EQ(m_Folder.FileNames(), std::vector<std::string>{"QKSettings.dat"});
    DefaultSettingHelper again(m_Folder.Path());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.GetInt("Coins", 0), 310);
}

TEST_F(SettingsFileTest, AnUnreadableFileIsKeptAsideAndDefaultsAreUsed) {
    struct Case {
        const char* name;
        const char* content;
    };
    // The rows cover JSON cut off in the middle, no content, a version other than 1, and an Int
    // whose value is stored as text. One bad entry of that last kind makes the whole file
    // unreadable.
    const Case cases[] = {
        {"torn", R"({"Version":1,"Settings":[{"Name":"Coins","Ty)"},
        {"empty", ""},
        {"other version", R"({"Version":2,"Settings":[]})"},
        {"wrong value type", R"({"Version":1,"Settings":[{"Name":"Coins","Type":"Int","Value":"300"}]})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case, so the file set aside by one case is not counted in the next.
        test::TempFolder folder;
        const std::filesystem::path path = folder.Path() / DefaultSettingHelper::SettingFileName;
        WriteText(path, c.content);
        // Without this, the error logged by the previous case would satisfy the check below.
        m_Log.Clear();

        DefaultSettingHelper helper(folder.Path());
        EXPECT_FALSE(helper.Load());
        EXPECT_TRUE(m_Log.Has(LogType::Error, "Load settings failure with exception '"));
        EXPECT_EQ(helper.Count(), 0);
        EXPECT_EQ(helper.GetInt("Coins", 7), 7);

        // A failed load does not block the helper: it starts from nothing and can save again,
        // which must not overwrite the damaged content.
        helper.SetInt("Coins", 1);
        ASSERT_TRUE(helper.Save());
        const std::vector<std::string> names = folder.FileNames();
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], "QKSettings.dat");
        // Only the prefix is compared; the rest of the name is left open.
        EXPECT_EQ(names[1].rfind("QKSettings.dat.corrupt-", 0), 0u);
        EXPECT_EQ(ReadText(folder.Path() / names[1]), c.content);  // the damaged save is kept as it was
    }
}

// The file's JSON has no NaN or infinity: such a value is refused when set, so that the file always
// loads again; a file that holds null (an earlier build's NaN) or a number beyond float there loses
// that one setting, with a warning, not the others.
TEST_F(SettingsFileTest, NonFiniteFloatsAreRefusedAndAStoredOneLosesOnlyItsSetting) {
    SaveProgress(300);
    for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()}) {
        DefaultSettingHelper helper(m_Folder.Path());
        ASSERT_TRUE(helper.Load());
        // Refusing returns false and leaves the loaded 0.25 in place, so the save below writes a
        // file that still loads.
        EXPECT_FALSE(helper.SetFloat("Setting.MusicVolume", bad));
        EXPECT_TRUE(m_Log.Has(LogType::Error, "'Setting.MusicVolume'"));
        EXPECT_FLOAT_EQ(helper.GetFloat("Setting.MusicVolume", 1.0f), 0.25f);
        ASSERT_TRUE(helper.Save());
        DefaultSettingHelper reader(m_Folder.Path());
        ASSERT_TRUE(reader.Load());
        EXPECT_FLOAT_EQ(reader.GetFloat("Setting.MusicVolume", 1.0f), 0.25f);
    }

    const std::string saved = ReadText(FilePath());
    const std::string number = "\"Value\":0.25";
    // If the number were not found, replace would be given npos and throw, so the test stops here
    // and prints the file.
    ASSERT_NE(saved.find(number), std::string::npos) << saved;
    // float ends near 3.4e38, so 1e39 and 1e300 are valid JSON numbers that fit a double but not a
    // float.
    for (const char* stored : {"null", "1e39", "-1e39", "1e300"}) {
        SCOPED_TRACE(stored);
        // Each round starts from the good text, because the save at the end of a round rewrites
        // the file without the volume.
        std::string text = saved;
        text.replace(text.find(number), number.size(), std::string("\"Value\":") + stored);
        WriteText(FilePath(), text);
        m_Log.Clear();
        DefaultSettingHelper helper(m_Folder.Path());
        // Losing one setting is not a failed load: the result is true, the other settings are
        // there and the log has a warning naming the lost one.
        EXPECT_TRUE(helper.Load());
        EXPECT_FALSE(helper.HasSetting("Setting.MusicVolume"));
        EXPECT_EQ(helper.GetInt("Coins", 0), 300);
        EXPECT_TRUE(m_Log.Has(LogType::Warning, "'Setting.MusicVolume'"));
        // Saving again writes the file without the bad value, so the next load has nothing left to
        // drop.
        ASSERT_TRUE(helper.Save());
        DefaultSettingHelper reader(m_Folder.Path());
        EXPECT_TRUE(reader.Load());
        EXPECT_EQ(reader.GetInt("Coins", 0), 300);
    }
}

TEST_F(SettingsFileTest, AFailedSaveKeepsTheValuesAndThePreviousFile) {
    SaveProgress(300);
    // The helper's folder path is then taken by an ordinary file, so the save cannot create its
    // file there whatever rights the user running the test has.
    DefaultSettingHelper helper(m_Folder.Path() / "blocked");
    WriteText(m_Folder.Path() / "blocked", "a file where the folder should be");
    helper.SetInt("Coins", 5);
    EXPECT_FALSE(helper.Save());
    EXPECT_TRUE(m_Log.Has(LogType::Error, "Save settings failure with exception '"));
    // The failed save does not roll back the value in memory, so a later save could still write
    // it.
    EXPECT_EQ(helper.GetInt("Coins", 0), 5);
}

TEST(KeyValueSettingHelper, RoundTripThroughTheEngineStore) {
    test::TempFolder folder;
    test::LogRecorder log;
    // The same path is opened twice: in the block below, and again after that store has been
    // destroyed.
    const std::filesystem::path file = folder.Path() / engine::KeyValueStore::FileName;
    {
        engine::KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        appfw::SettingComponent settings(std::make_unique<KeyValueSettingHelper>(store));
        // The store cannot list its entries, so the count is reported as -1 and the names further
        // down come back empty with a warning.
        EXPECT_EQ(settings.Count(), -1);
        EXPECT_TRUE(settings.Load());
        EXPECT_TRUE(settings.GetBool("Setting.MusicMuted", true));  // the default goes in as 1
        settings.SetBool("Setting.MusicMuted", true);
        // Written as an integer and read back below with GetBool, where 0 counts as false.
        settings.SetInt("VibrateSwitch", 0);
        settings.SetFloat("Setting.MusicVolume", 0.5f);
        settings.SetString("Setting.Language", "English");
        EXPECT_EQ(settings.GetInt("Setting.MusicMuted", 0), 1);  // bools are stored as integers
        EXPECT_TRUE(settings.GetAllSettingNames().empty());
        EXPECT_TRUE(log.Has(LogType::Warning, "GetAllSettingNames is not supported."));
        EXPECT_TRUE(settings.Save());
    }
    // The first store is gone by now, so what this one answers must come from the file.
    engine::KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(file));
    KeyValueSettingJsonHelper helper(reopened);  // the mapper's helper shares the store
    EXPECT_TRUE(helper.GetBool("Setting.MusicMuted", false));
    EXPECT_FALSE(helper.GetBool("VibrateSwitch", true));
    EXPECT_FLOAT_EQ(helper.GetFloat("Setting.MusicVolume", 1.0f), 0.5f);
    EXPECT_EQ(helper.GetString("Setting.Language", ""), "English");
    // The result tells whether the setting existed, so the second removal returns false.
    EXPECT_TRUE(helper.RemoveSetting("Setting.Language"));
    EXPECT_FALSE(helper.RemoveSetting("Setting.Language"));
    EXPECT_FALSE(helper.HasSetting("Setting.Language"));
    helper.RemoveAllSettings();
    EXPECT_FALSE(helper.HasSetting("VibrateSwitch"));
}

class CountingData : public IData {
public:
    explicit CountingData(std::vector<std::string>& order) : m_Order(order) {}
    void Save() override { m_Order.push_back("data"); }

private:
    // Refers to a vector in the test, so the object must be destroyed before that vector is.
    std::vector<std::string>& m_Order;
};

TEST(GamePlayerData, PausingSavesTheDataObjectsThenTheSettings) {
    auto helper = std::make_unique<appfw::MemorySettingHelper>();
    // Taken before the move below. Moving the pointer hands over ownership but leaves the object
    // where it is, so the reference stays valid while settings lives.
    appfw::MemorySettingHelper& memory = *helper;
    appfw::SettingComponent settings(std::move(helper));
    GameEntryBase::Setting = &settings;
    std::vector<std::string> order;
    // The manager is a singleton and outlives this test, while the new object refers to the local
    // vector.
    DataManager::Instance().datas.push_back(std::make_unique<CountingData>(order));

    engine::FrameLoop loop;
    loop.ActiveScene().CreateGameObject("GameEntry").AddComponent<GamePlayerData>();
    // false reports a resume, which must save nothing.
    loop.NotifyApplicationPause(false);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(memory.SaveCount(), 0);
    loop.NotifyApplicationPause(true);
    EXPECT_EQ(order, std::vector<std::string>{"data"});
    EXPECT_EQ(memory.SaveCount(), 1);

    // Takes out the object that refers to a local vector and then the pointer to the local
    // settings, so neither is left dangling for later tests.
    DataManager::Instance().datas.clear();
    GameEntryBase::Setting = nullptr;
}

}  // namespace
}  // namespace qk
