// The language switch: the language is taken and stored only once its dictionary has loaded; a
// dictionary that does not load brings the previous language back and leaves the setting alone;
// values outside the list mean English.
#include <set>
#include <string>
#include <vector>

#include "framework/core/LocalizationJsonHelper.h"
#include "game/data/ConstantNotification.h"
#include "runtime/appfw/localization/LocalizationComponent.h"
#include "tests/game/sdk/SdkTestSupport.h"

namespace qk::main::testing {
namespace {

// The game's dictionary: every language side by side; each language folder holds the same file.
constexpr const char* kDictionary =
    R"([{"Language":"English","hello":"Hello"},{"Language":"French","hello":"Bonjour"},)"
    R"({"Language":"German","hello":"Hallo"}])";

class LanguageSwitchTest : public SdkTest {
protected:
    // The base fixture is set up first; the localization, its helper and the asset reader are then
    // added on top.
    void SetUp() override {
        SdkTest::SetUp();
        GameEntryBase::Localization = &m_Localization;
        // The helper must ask for the language being loaded: mLanguageType still names the
        // previous one until the dictionary is in, and would select the wrong texts.
        m_Localization.SetHelper(std::make_unique<LocalizationJsonHelper>(
            [this] { return std::string(LanguageTypeName(m_Sdk.LoadingLanguage())); }));
        // Answers inside the read call, so the waiting seen in the tests comes from the event
        // queue and not from the reading.
        m_Localization.SetAssetReader([this](const std::string& name, appfw::AssetReadCallback done) {
            // Noted before the outcome is known, so failed reads are counted as well.
            m_Reads.push_back(name);
            bool missing = false;
            // The slashes on both sides make a folder match as a whole part of the path.
            for (const std::string& folder : m_Missing)
                missing = missing || name.find("/" + folder + "/") != std::string::npos;
            done(missing ? appfw::AssetReadResult{false, {}, "no such file"}
                         : appfw::AssetReadResult{true, kDictionary, {}});
        });
        m_Events.Subscribe(Constant::Notification::EventId_Setting,
                           [this](appfw::EventSender, const appfw::GameEventArgs&) { ++m_Refreshes; });
    }

    std::string Stored() const { return m_Settings.GetString("Setting.Language"); }
    std::string Hello() const { return m_Localization.GetString("hello"); }

    appfw::LocalizationComponent m_Localization{m_Events};
    std::set<std::string> m_Missing;  // language folders without the dictionary
    std::vector<std::string> m_Reads;
    int m_Refreshes = 0;
};

TEST_F(LanguageSwitchTest, TheLanguageIsTakenOnlyOnceItsDictionaryLoaded) {
    m_Sdk.SetLanguage(LanguageType::French);
    EXPECT_EQ(m_Sdk.mLanguageType, LanguageType::English);
    EXPECT_EQ(Stored(), "") << "nothing stored before the dictionary loads";
    EXPECT_TRUE(m_Sdk.IsSwitchingLanguage());

    m_Events.Update();
    EXPECT_EQ(m_Sdk.mLanguageType, LanguageType::French);
    EXPECT_EQ(Stored(), "French");
    EXPECT_EQ(Hello(), "Bonjour");
    EXPECT_FALSE(m_Sdk.IsSwitchingLanguage());
    // A second update, so that an event queued while the first one ran is delivered before the
    // count is checked.
    m_Events.Update();
    EXPECT_EQ(m_Refreshes, 1) << "the forms re-read their texts";
    EXPECT_EQ(m_Reads,
              std::vector<std::string>{"Assets/GameMain/QKResources/Localization/French/Dictionaries/Default.json"});
}

// The switch to French is the first refresh. German then fails, French is read again and its texts
// come back, which is the second.
TEST_F(LanguageSwitchTest, AMissingDictionaryBringsThePreviousLanguageBack) {
    m_Sdk.SetLanguage(LanguageType::French);
    m_Events.Update();
    m_Missing.insert("German");
    // Drops the read of the first switch, so the French path found below can only come from the
    // restore.
    m_Reads.clear();
    m_Sdk.SetLanguage(LanguageType::German);
    // The failure, the reload and the refresh follow one another through the event queue, so they
    // get several updates.
    for (int frame = 0; frame < 5; ++frame) m_Events.Update();
    EXPECT_EQ(m_Sdk.mLanguageType, LanguageType::French);
    EXPECT_EQ(Stored(), "French") << "never German, never English";
    EXPECT_EQ(Hello(), "Bonjour");
    EXPECT_EQ(m_Reads.back(), "Assets/GameMain/QKResources/Localization/French/Dictionaries/Default.json");
    EXPECT_EQ(m_Refreshes, 2) << "the forms re-read the restored texts";
    EXPECT_TRUE(m_Log.Has(engine::LogType::Error, "German"));
}

// The way back is tried once. When English fails as well, no further read starts, the switching
// state ends, and the setting stays unwritten.
TEST_F(LanguageSwitchTest, WhenThePreviousLanguageFailsTooTheSwitchEndsThere) {
    m_Missing = {"French", "English"};
    m_Sdk.SetLanguage(LanguageType::French);
    for (int frame = 0; frame < 5; ++frame) m_Events.Update();
    EXPECT_EQ(m_Reads.size(), 2u) << "French, then English once";
    EXPECT_EQ(m_Sdk.mLanguageType, LanguageType::English);
    EXPECT_EQ(Stored(), "");
    EXPECT_FALSE(m_Sdk.IsSwitchingLanguage());
}

TEST_F(LanguageSwitchTest, OutOfListMeansEnglishAndTheCurrentLanguageReadsNothing) {
    // 0 and 31 both mean English, which is already the current language, so no dictionary is read.
    m_Sdk.SetLanguage(static_cast<LanguageType>(0));
    m_Sdk.SetLanguage(static_cast<LanguageType>(31));
    m_Sdk.SetLanguage(LanguageType::English);
    EXPECT_TRUE(m_Reads.empty());

    // Set directly, without a load, to make English a real change. Otherwise the value 31 would
    // change nothing, as above.
    m_Sdk.mLanguageType = LanguageType::German;
    m_Sdk.SetLanguage(static_cast<LanguageType>(31));
    m_Events.Update();
    EXPECT_EQ(m_Sdk.mLanguageType, LanguageType::English);
}

}  // namespace
}  // namespace qk::main::testing
