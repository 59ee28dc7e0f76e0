// A rewarded video played end to end on the desktop's simulated platform: the request, the view that
// counts down and is closed, the status messages, and the reward counted exactly once.
#include <string>
#include <vector>

#include "framework/platform/SimulatedPlatform.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/sdk/SdkTestSupport.h"

namespace qk::main::testing {
namespace {

// Notes the native messages that reach the component before it handles them.
class ObservedPlatform : public engine::Behaviour<ObservedPlatform, PlatformComponent> {
public:
    // The operation and the status number, such as "AdStatusListen 8", or "?" as the status when
    // the payload is not ad data.
    std::vector<std::string> Messages;

    // Notes the message before passing it on, so even one that the component goes on to ignore is
    // listed, and the component's own result is returned unchanged.
    bool ReceiveNativeMessage(std::string_view operation, std::string_view payload) override {
        const std::optional<QKAdData> ad = QKModelBase::Create<QKAdData>(payload);
        Messages.push_back(std::string(operation) + " " + (ad ? std::to_string(static_cast<int>(ad->mStatus)) : "?"));
        return PlatformComponent::ReceiveNativeMessage(operation, payload);
    }
};

class RewardedAdFlowTest : public qk::test::PlatformTest<ObservedPlatform> {
protected:
    void SetUp() override {
        PlatformTest::SetUp();
        GameEntryBase::Setting = &m_Settings;
        m_Platform.UseStores(&m_Dictionary, &m_Sdk);
        m_Platform.SetPlatform(nullptr);  // the simulated platform, as on the desktop
        // The player record is a singleton that outlives a test, so it is reset for the reward
        // count to start at 0.
        PlayerService::Instance().userData = GMUserData{};
        SetAdConfigBool("CanShowVideoView", true);
        m_Platform.InitSdk(0);
        m_Sdk.InitSDK();
        ConnectSdkServices();
    }
    // The cast is unchecked and holds because SetUp chose the simulated platform.
    float VideoSeconds() { return static_cast<SimulatedPlatform&>(m_Platform.Platform()).VideoSeconds; }

    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
    // Keeps a pointer to m_Settings, so it must stay declared after it: members are destroyed in
    // reverse order.
    QKDictionaryData m_Dictionary{&m_Settings};
    SDKManager m_Sdk;
};

TEST_F(RewardedAdFlowTest, WatchedAndClosedItRewardsOnce) {
    std::vector<int> heard;
    m_Sdk.ShowRewardAd("sp01", [&heard](const QKAdData& r) { heard.push_back(static_cast<int>(r.mStatus)); });
    EXPECT_TRUE(m_Platform.Messages.empty()) << "nothing is answered inside the call";

    // One second in, the video has been reported as shown (status 8), but there is no result yet
    // and the lock is held.
    RunSeconds(1.0f);
    EXPECT_EQ(m_Platform.Messages, std::vector<std::string>{"AdStatusListen 8"});
    ASSERT_NE(m_Loop.ActiveScene().Find("SimulatedAdViews/VideoNode"), nullptr) << "the video view shows";
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(m_Platform.Ads().IsShowingAd());

    // Waits the full video length on top of the second already passed, so the countdown is over
    // when the close button is pressed.
    RunSeconds(VideoSeconds());
    m_Loop.ActiveScene().Find("SimulatedAdViews/VideoNode/Node/CloseButton")->GetComponent<engine::Button>()->Press();
    // The result message comes with the close, after the shown message; the end of the countdown
    // alone sends nothing.
    EXPECT_EQ(m_Platform.Messages, (std::vector<std::string>{"AdStatusListen 8", "OnVideoAdReward 1"}));
    EXPECT_EQ(heard, std::vector<int>{1});
    EXPECT_FALSE(m_Platform.Ads().IsShowingAd());
    EXPECT_EQ(m_Loop.ActiveScene().Find("SimulatedAdViews/VideoNode"), nullptr);

    const GMUserData& player = PlayerService::Instance().userData;
    EXPECT_EQ(player.mRewardAdShowTimes, 1);
    // Looks into the stored text, not the object in memory, to prove that the reward was saved.
    EXPECT_NE(m_Settings.GetString("UsetData").find("\"mRewardAdShowTimes\":1"), std::string::npos) << "saved";
    EXPECT_EQ(m_Sdk.GetCommonData()->rewardAdNum, 1);
    EXPECT_TRUE(m_Sdk.GetCommonData()->playRewardAd1);
    EXPECT_EQ(m_Sdk.mCurrCDTime, m_Clock.Now() + SDKManager::InterstitialCooldownMillis) << "a fresh cooldown";

    // Sends the same successful result again after the callback was used, as a native side that
    // reports twice would.
    m_Platform.ReceiveNativeMessage("OnVideoAdReward",
                                    QKModelBase::Serialization(QKAdData(AdsType::AT_RewardVideo, "sp01",
                                                                        CallBackStatus::CALL_SUCCESS)));
    RunSeconds(1.0f);
    EXPECT_EQ(heard, std::vector<int>{1}) << "a repeated result finds no callback";
}

}  // namespace
}  // namespace qk::main::testing
