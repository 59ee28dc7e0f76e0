// The configuration component: its defaults, typed reads of missing keys (a default, never a crash),
// the network-log switch, and the dictionary load that ends in the "Language" notice.
#include <gtest/gtest.h>

#include <any>

#include "framework/core/QKConfigComponent.h"
#include "runtime/appfw/localization/ILocalizationHelper.h"
#include "runtime/appfw/localization/LoadDictionaryEvents.h"
#include "runtime/engine/assets/templates/ComponentRegistry.h"
#include "runtime/engine/assets/templates/ObjectTemplate.h"
#include "runtime/engine/assets/templates/TemplateInstantiator.h"
#include "runtime/engine/scene/Scene.h"
#include "tests/framework/core/CoreTestSupport.h"

namespace qk {
namespace {

using engine::LogType;

// Reads "key=text" lines.
class LineDictionaryHelper : public appfw::ILocalizationHelper {
public:
    appfw::Language SystemLanguage() const override { return appfw::Language::English; }
    // The whole text is taken as one pair, split at the first "=": "5022=Player" gives the key
    // 5022 and the text Player, and further "=" signs belong to the text. Text without "=" fails,
    // and so does a pair the component refuses.
    bool ParseData(appfw::LocalizationComponent& localization, std::string_view text, appfw::UserData) override {
        const std::size_t equals = text.find('=');
        // The test for npos has to come first, since equals is used as a position right after it.
        return equals != std::string_view::npos &&
               localization.AddRawString(text.substr(0, equals), text.substr(equals + 1));
    }
};

class QKConfigComponentTest : public test::RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        m_Localization.SetHelper(std::make_unique<LineDictionaryHelper>());
        // Stands in for the asset system: notes the requested path and answers inside the request,
        // so a load has its data before LoadDictionary returns. What the tests then wait for is
        // the event queue alone.
        m_Localization.SetAssetReader([this](const std::string& assetName, appfw::AssetReadCallback done) {
            m_Requested.push_back(assetName);
            // Read at the time of the request, so a test must set the flag before it starts a
            // load.
            if (m_Fail) {
                done({false, {}, "no such asset"});
            } else {
                done({true, "5022=Player", {}});
            }
        });
        // Listens for the notice that ends a successful load; the tests read its arrivals from
        // m_Notices.
        QKNotification::AddNotification(QKConfigComponent::LanguageNotificationId, *this,
                                        &QKConfigComponentTest::OnNotice);
    }
    void OnNotice(appfw::EventSender sender, const QKEventArgs& e) {
        m_Notices.push_back(e.EventType);
        // Checked at each delivery: the notice must come from the configuration component itself
        // and carry no user data.
        EXPECT_EQ(sender, &m_Config);
        EXPECT_FALSE(e.UserData.has_value());
    }

    std::vector<std::string> m_Requested;
    std::vector<std::string> m_Notices;
    bool m_Fail = false;
    test::LogRecorder m_Log;
};

TEST_F(QKConfigComponentTest, SceneDefaults) {
    EXPECT_EQ(m_Config.ChannelName, "default");
    EXPECT_EQ(m_Config.VersionName, "1.0.0");
    EXPECT_EQ(m_Config.GameId, 1);
    EXPECT_EQ(m_Config.GetLoadType(), QKLoadType::Bytes);  // OnlyTextInEditor reads as Bytes
    EXPECT_EQ(m_Config.OpenIdUniqueIdentifier(), "123456");
    EXPECT_FALSE(m_Config.IsLogLocalWriter() || m_Config.IsGM() || m_Config.IsDebug());
    // Text is handed through as it is, unlike the default above, which is translated on reading.
    m_Config.LoadType = QKLoadType::Text;
    EXPECT_EQ(m_Config.GetLoadType(), QKLoadType::Text);
}

// What the start-up scene sets reaches the accessors; values no slot takes are logged and left out.
TEST(QKConfigComponentScene, ReadsItsFieldsDictionariesAndTypedGroupsFromTheTemplate) {
    // Made before the template is read, so that errors logged on the way to the finished component
    // are counted below.
    test::LogRecorder log;
    engine::ComponentRegistry registry;
    // The name must match the "type" in the template, which is how the instantiator finds the
    // class to create.
    registry.Register<QKConfigComponent>("QKConfigComponent");
    std::string error;
    std::vector<std::string> problems;
    const auto parsed = engine::ParseObjectTemplate(R"({"name": "Root", "components": [{"type": "QKConfigComponent",
        "fields": {"ChannelName": "store", "GameId": 7, "VersionName": "2.1.0", "LoadType": 0, "IsDebugTestUrl": true,
                   "netConfigs": {"OnlineUrl": "https://game.example/api", "TestUrl": 5},
                   "mCustomDic": {"ShowAllLog": true, "NetTimeUrl": "http://127.0.0.1:1/", "Lives": 3,
                                  "Speed": 1.5, "Offset": [1, 2, 3], "Broken": {"a": 1}},
                   "mAdConfigDic": {"CanShowVideoView": true}}}]})",
                                                    "Assets/Test.template", error, problems);
    // Ends the test on a failed parse, because the result is dereferenced below. The two ill-typed
    // values do not fail it; they are dropped one by one.
    ASSERT_TRUE(parsed) << error;
    // Holds the created object, so it must live as long as the config reference taken from it.
    engine::Scene scene;
    const QKConfigComponent& config = *engine::InstantiateTemplate(*parsed, registry, scene).GetComponent<QKConfigComponent>();
    EXPECT_EQ(config.ChannelName, "store");
    EXPECT_EQ(config.GameId, 7);
    EXPECT_EQ(config.VersionName, "2.1.0");
    EXPECT_EQ(config.GetLoadType(), QKLoadType::Text);
    EXPECT_TRUE(config.IsDebugTestUrl);
    const std::string* online = config.NetConfigs().Find("OnlineUrl");
    ASSERT_NE(online, nullptr);
    EXPECT_EQ(*online, "https://game.example/api");
    // The number 5 is not turned into the text "5"; the key is left out altogether, while its
    // neighbour OnlineUrl is kept.
    EXPECT_FALSE(config.NetConfigs().ContainsKey("TestUrl"));
    EXPECT_TRUE(config.CustomBool("ShowAllLog"));
    EXPECT_EQ(config.CustomStr("NetTimeUrl"), "http://127.0.0.1:1/");
    // The JSON value decides the slot: 3 can be read as an int, 1.5 as a float and an array of
    // three numbers as a vector.
    EXPECT_EQ(config.CustomInt("Lives"), 3);
    EXPECT_FLOAT_EQ(config.CustomFloat("Speed"), 1.5f);
    EXPECT_EQ(config.CustomVec3("Offset"), engine::Vector3(1, 2, 3));
    EXPECT_FALSE(config.CustomDic().ContainsKey("Broken"));
    EXPECT_TRUE(config.AdConfigBool("CanShowVideoView"));
    EXPECT_EQ(log.Count(LogType::Error), 2);  // the number among the addresses, the object among the values
}

// Missing keys come in two kinds: the bool, string and object reads answer their default silently,
// while the int, float, vector, sprite and font reads answer a default and log an error too.
TEST_F(QKConfigComponentTest, MissingKeysAnswerDefaultsAndOnlyRequiredOnesLog) {
    EXPECT_FALSE(m_Config.CustomBool("StaticFace"));
    EXPECT_EQ(m_Config.CustomStr("Missing"), "");
    EXPECT_EQ(m_Config.AdConfigObject("BottomBannerNode"), nullptr);
    // Must stay between the two groups, since the recorder goes on counting and the next reads add
    // errors.
    EXPECT_EQ(m_Log.Count(LogType::Error), 0);

    EXPECT_EQ(m_Config.CustomInt("Missing"), 0);
    EXPECT_EQ(m_Config.AdConfigFloat("Missing"), 0.0f);
    EXPECT_EQ(m_Config.CustomVec3("Missing"), engine::Vector3::Zero());
    EXPECT_TRUE(m_Config.AdConfigSprite("Missing").IsEmpty());
    EXPECT_EQ(m_Config.CustomFont("Missing"), "");
    // One error for each of the five reads above, whether it went to the custom or the ad
    // dictionary.
    EXPECT_EQ(m_Log.Count(LogType::Error), 5);
    EXPECT_TRUE(m_Log.Has(LogType::Error, "'Missing'"));

    QKGroupDictionary ads;
    QKGroup entry;
    entry.m_Type = DataType::String;  // the accessors read their own slot whatever the type says
    entry.mIntValue = 3;
    entry.mBoolValue = true;
    ads.Add("CanShowVideoView", entry);
    m_Config.SetAdConfigDic(ads);
    EXPECT_TRUE(m_Config.AdConfigBool("CanShowVideoView"));
    EXPECT_EQ(m_Config.AdConfigInt("CanShowVideoView"), 3);
    // The custom and the ad dictionary are separate: a key set in one is not found through the
    // other.
    EXPECT_FALSE(m_Config.CustomBool("CanShowVideoView"));
}

TEST_F(QKConfigComponentTest, NetLogFollowsThePlatformDebugSwitchFirst) {
    EXPECT_FALSE(m_Config.IsShowNetLog());
    m_Platform.IsDebug = true;
    EXPECT_TRUE(m_Config.IsShowNetLog());  // even without "ShowNetLog"
    m_Platform.IsDebug = false;
    SetCustomBool("ShowNetLog", true);
    EXPECT_TRUE(m_Config.IsShowNetLog());
    // "ShowNetLog" is still on here, yet the answer is false: without a platform the configuration
    // switch does not count.
    GameEntryBase::Platform = nullptr;
    EXPECT_FALSE(m_Config.IsShowNetLog());
}

TEST_F(QKConfigComponentTest, SetLanguageLoadsTheDefaultDictionaryAndPushesLanguage) {
    // A text from the former language, there to show that a language change clears the old texts
    // before the new ones arrive.
    m_Localization.AddRawString("stale", "old text");
    GameEntryBase::SetLanguage(appfw::Language::French);
    // The path is built from the language's name as a folder and the dictionary's name as the
    // file. Exactly one request is expected.
    ASSERT_EQ(m_Requested,
              std::vector<std::string>{"Assets/GameMain/QKResources/Localization/French/Dictionaries/Default.json"});
    EXPECT_FALSE(m_Localization.HasRawString("stale"));
    EXPECT_EQ(m_Localization.GetString("5022"), "Player");
    EXPECT_TRUE(m_Notices.empty());  // the success report is queued, and so is the notice

    m_Events.Update();  // the success report
    EXPECT_TRUE(m_Notices.empty());
    // A second update is needed because the notice is pushed while the first one delivers the
    // success report, and what is queued during an update waits for the next.
    m_Events.Update();  // the notice
    EXPECT_EQ(m_Notices, std::vector<std::string>{"Language"});
    EXPECT_EQ(m_Events.Count(appfw::LoadDictionarySuccessEventArgs::EventId), 0);  // unsubscribed after its load
}

// Reports carry the requester as user data, and the component acts only on its own. Here &other
// plays another requester; its reports must neither end the subscriptions nor push a notice.
TEST_F(QKConfigComponentTest, ReportsOfOtherRequestersAreIgnored) {
    m_Config.LoadDictionary("Default");
    int other = 0;
    // FireNow passes the queue by, so the handlers have already run when the counts are checked,
    // and neither foreign report adds to the queued events.
    m_Events.FireNow(nullptr, appfw::LoadDictionarySuccessEventArgs::Create("Other.json", &other));
    m_Events.FireNow(nullptr, appfw::LoadDictionaryFailureEventArgs::Create("Other.json", "late", &other));
    EXPECT_EQ(m_Events.Count(appfw::LoadDictionarySuccessEventArgs::EventId), 1);
    EXPECT_EQ(m_Events.Count(appfw::LoadDictionaryFailureEventArgs::EventId), 1);
    EXPECT_EQ(m_Events.EventCount(), 1);  // only our own success report waits; no notice was pushed
}

// A failed load ends like a good one as far as the subscriptions go, but it logs an error and
// sends no "Language" notice.
TEST_F(QKConfigComponentTest, AFailedLoadIsLoggedAndUnsubscribes) {
    m_Fail = true;
    // Supplies the "English" folder in the expected path; LoadDictionary itself is given only the
    // dictionary's name.
    m_Localization.SetLanguage(appfw::Language::English);
    m_Config.LoadDictionary("Default");
    m_Events.Update();
    const std::string asset = "Assets/GameMain/QKResources/Localization/English/Dictionaries/Default.json";
    EXPECT_TRUE(m_Log.Has(LogType::Error, "Can not load dictionary '" + asset + "' from '" + asset +
                                              "' with error message 'no such asset'."));
    EXPECT_EQ(m_Events.Count(appfw::LoadDictionaryFailureEventArgs::EventId), 0);
    // On success the notice arrives with the second update, so the test runs a second one here
    // before it concludes that none was pushed.
    m_Events.Update();
    EXPECT_TRUE(m_Notices.empty());
}

}  // namespace
}  // namespace qk
