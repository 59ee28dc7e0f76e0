// The simulated platform on the desktop: answers later, never inside the call; every video kind completes;
// a video view holds the lock until the player closes it; a close cancels a banner's delayed show.
#include <string>
#include <vector>

#include "framework/platform/SimulatedPlatform.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/framework/platform/PlatformTestSupport.h"

namespace qk::test {
namespace {

// Notes every native message before handling it as the framework's component does.
class MessageLogPlatform : public engine::Behaviour<MessageLogPlatform, PlatformComponentBase> {
public:
    std::vector<std::string> Messages;  // "<operation> <type> <status>" for ad records, else the operation

    bool ReceiveNativeMessage(std::string_view operation, std::string_view payload) override {
        // Only operations with "Ad" in their name are read as ad records. The check is needed
        // because absent members fall back to defaults, so a foreign JSON object could also pass
        // as an ad with type 0 and status 2.
        const std::optional<QKAdData> ad = operation.find("Ad") != std::string_view::npos
                                               ? QKModelBase::Create<QKAdData>(payload)
                                               : std::nullopt;
        // Noted before the base class handles it, so the list keeps the order of arrival even if
        // the handling sets off further messages.
        Messages.push_back(std::string(operation) + (ad ? " " + std::to_string(static_cast<int>(ad->mType)) + " " +
                                                              std::to_string(static_cast<int>(ad->mStatus))
                                                        : std::string()));
        return PlatformComponentBase::ReceiveNativeMessage(operation, payload);
    }
};

class SimulatedPlatformTest : public PlatformTest<MessageLogPlatform> {
protected:
    // The base SetUp installs the recording bridge, so the switch to the simulated platform has to
    // come after it.
    void SetUp() override {
        PlatformTest::SetUp();
        m_Platform.SetPlatform(nullptr);  // the component makes its own: the simulated platform
    }
    // The cast is unchecked and holds only because SetUp replaced the recording bridge; a test
    // that sets another platform must not call this.
    SimulatedPlatform& Simulation() { return static_cast<SimulatedPlatform&>(m_Platform.Platform()); }
    // Records each result the callback hears as its status.
    PlatformComponentBase::AdCallback Record() {
        return [this](const QKAdData& result) { m_Results.push_back(static_cast<int>(result.mStatus)); };
    }

    std::vector<int> m_Results;
};

// No view is configured here, so each video ends by itself within 6 frames: first the status
// message 8, then the reward with status 1. The showing lock must be free again after each kind,
// or the next one in the loop would be refused.
TEST_F(SimulatedPlatformTest, EveryVideoKindCompletesLaterWithoutAView) {
    m_Platform.InitSdk(0);
    for (AdsType type : {AdsType::AT_RewardVideo, AdsType::AT_FullScreenVideo, AdsType::AT_Interstitial}) {
        m_Results.clear();
        m_Platform.Messages.clear();
        m_Platform.ShowAd(type, "p", Record());
        EXPECT_TRUE(m_Results.empty()) << "answered inside the call";
        RunSeconds(0.1f);
        const std::string kind = std::to_string(static_cast<int>(type));
        EXPECT_EQ(m_Platform.Messages,
                  (std::vector<std::string>{"AdStatusListen " + kind + " 8", "OnVideoAdReward " + kind + " 1"}));
        EXPECT_EQ(m_Results, std::vector<int>{1});
        EXPECT_FALSE(m_Platform.Ads().IsShowingAd());
    }
}

// Both requests use the same place, so only the id can tell their answers apart. The frames
// between them let the first video finish; a second request during the first would be refused.
TEST_F(SimulatedPlatformTest, EachAnswerCarriesTheIdOfItsRequest) {
    m_Platform.InitSdk(0);
    std::vector<int> heard;
    for (const char* place : {"sp01", "sp01"}) {
        m_Platform.ShowAd(AdsType::AT_RewardVideo, place, [&heard](const QKAdData& r) { heard.push_back(r.mRequestId); });
        RunSeconds(0.1f);
    }
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_GT(heard[0], 0);
    EXPECT_GT(heard[1], heard[0]);
}

TEST_F(SimulatedPlatformTest, AVideoViewHoldsTheLockUntilThePlayerClosesIt) {
    // The setting has to be in place before InitSdk, as the view is expected to exist right after
    // that call.
    SetAdConfigBool("CanShowVideoView", true);
    m_Platform.InitSdk(0);
    ASSERT_TRUE(Simulation().HasVideoView());
    EXPECT_TRUE(m_Platform.Platform().CheckAd(AdsType::AT_RewardVideo, "sp01"));

    m_Platform.ShowAd(AdsType::AT_RewardVideo, "sp01", Record());
    // Stops half a second before the countdown ends, so the first press on the close button comes
    // too early and must do nothing.
    RunSeconds(Simulation().VideoSeconds - 0.5f);
    engine::GameObject* close = m_Loop.ActiveScene().Find("SimulatedAdViews/VideoNode/Node/CloseButton");
    ASSERT_NE(close, nullptr) << "the view shows";
    close->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(m_Results.empty()) << "not closable during the countdown";
    m_Platform.ShowAd(AdsType::AT_RewardVideo, "sp02", Record());
    // The refusal with status 2 comes inside the call, without a frame passing, and does not
    // disturb the first video.
    EXPECT_EQ(m_Results, std::vector<int>{2}) << "a second video is refused while the first plays";

    RunSeconds(5.0f);
    EXPECT_EQ(m_Results, std::vector<int>{2}) << "the video waits for the player";
    EXPECT_TRUE(m_Platform.Ads().IsShowingAd());
    close->GetComponent<engine::Button>()->Press();
    // The second press must not produce a second result: the list below holds the earlier refusal
    // and a single success.
    close->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(m_Results, (std::vector<int>{2, 1}));
    EXPECT_FALSE(m_Platform.Ads().IsShowingAd());
    EXPECT_EQ(m_Loop.ActiveScene().Find("SimulatedAdViews/VideoNode"), nullptr) << "hidden again";
}

// The close comes before any frame has run, so the pending show must be dropped and not merely
// hidden: neither its status 8 nor a close status may arrive. The 0.2 seconds also let the banner
// become ready.
TEST_F(SimulatedPlatformTest, ClosingABannerBeforeItsDelayedShowSendsNothing) {
    m_Platform.InitSdk(0);
    EXPECT_FALSE(m_Platform.Platform().CheckAd(AdsType::AT_Banner_Bottom, "bn01")) << "not ready right after start";
    m_Platform.ShowAd(AdsType::AT_Banner_Bottom, "bn01", Record());
    m_Platform.Platform().CloseAd(static_cast<int>(AdsType::AT_Banner_Bottom));
    RunSeconds(0.2f);
    EXPECT_TRUE(m_Platform.Messages.empty());
    EXPECT_TRUE(m_Platform.Platform().CheckAd(AdsType::AT_Banner_Bottom, "bn01"));

    // This time 6 frames pass before the close, so the show is reported first, and the close then
    // adds its own status 15.
    m_Platform.ShowAd(AdsType::AT_Banner_Bottom, "bn01", Record());
    RunSeconds(0.1f);
    m_Platform.Platform().CloseAd(static_cast<int>(AdsType::AT_Banner_Bottom));
    RunSeconds(0.1f);
    EXPECT_EQ(m_Platform.Messages, (std::vector<std::string>{"AdStatusListen 2 8", "OnVideoAdReward 2 1",
                                                             "AdStatusListen 2 15"}));
}

// The parameter is "kind|place", and the kind comes back in each message: "4|sp01" gives 8, 1 and
// then 15, all for kind 4. The video reports its close without being asked, while kind 8 gets its
// 15 from closeLandAd. A text without a readable kind sends nothing.
TEST_F(SimulatedPlatformTest, HouseAdsAreAnsweredOnTheHouseMessagesAndAVideoAlsoReportsItsClose) {
    struct Case {
        const char* method;
        const char* param;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"showLandAd", "4|sp01", {"LandAdStatusListen 4 8", "OnVideoLandAdReward 4 1", "LandAdStatusListen 4 15"}},
        {"showLandAd", "3|cp02", {"LandAdStatusListen 3 8", "OnVideoLandAdReward 3 1", "LandAdStatusListen 3 15"}},
        {"closeLandAd", "8", {"LandAdStatusListen 8 15"}},
        {"showLandAd", "no kind", {}},
    };
    m_Platform.InitSdk(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.param);
        // The platform is started once for all cases, so the messages of the previous case are
        // removed here.
        m_Platform.Messages.clear();
        m_Platform.Platform().CustomProjectMethod(c.method, c.param);
        EXPECT_TRUE(m_Platform.Messages.empty()) << "answered inside the call";
        RunSeconds(0.1f);
        EXPECT_EQ(m_Platform.Messages, c.messages);
    }
}

// Without the custom value nothing is sent (the banner test above hears no message after InitSdk).
TEST_F(SimulatedPlatformTest, TheConfiguredRemoteConfigurationArrivesLater) {
    QKGroup value;
    value.m_Name = "RemoteConfig";
    value.m_Type = DataType::String;
    // The custom value is the complete delivery text, in the same form the native side sends with
    // FireBaseRemoteConfigData.
    value.mStrValue = R"({"mValue":[{"mKey":"new_event_abtest","mValue":"3"}]})";
    QKGroupDictionary custom;
    custom.Set("RemoteConfig", value);
    m_Config.SetCustomDic(custom);
    m_Platform.InitSdk(0);
    EXPECT_EQ(m_Platform.RemoteConfig().GetFBCData("new_event_abtest"), nullptr) << "answered inside the call";
    RunSeconds(0.1f);
    // The data comes before InitFirebaseData, so whoever reacts to the second message can already
    // read the delivered values.
    EXPECT_EQ(m_Platform.Messages, (std::vector<std::string>{"FireBaseRemoteConfigData", "InitFirebaseData"}));
    EXPECT_EQ(m_Platform.RemoteConfig().GetConfigInt("new_event_abtest"), 3);
}

// The login works without InitSdk and answers within 6 frames, never inside the call. The
// identifier comes from the configuration component, so the expected text is read from there and
// not written out.
TEST_F(SimulatedPlatformTest, LoginIsAnsweredLaterWithTheDeviceIdentifier) {
    std::vector<std::string> heard;
    m_Platform.LoginState().Login(
        m_Platform.Platform(), [&heard](const NetLoginData* r) { heard.push_back(r ? r->openid : "none"); }, 0);
    EXPECT_TRUE(heard.empty());
    RunSeconds(0.1f);
    EXPECT_EQ(heard, std::vector<std::string>{m_Config.DeviceUniqueIdentifier()});
    // The recording bridge would say "recorded" here, so this also shows that the simulated
    // platform is the one in use.
    EXPECT_EQ(m_Platform.Platform().GetChannel(), "default");
}

}  // namespace
}  // namespace qk::test
