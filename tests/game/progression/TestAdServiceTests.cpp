// The house ads: which requests the A/B groups turn into house ads, the status and reward messages
// that hold and release the game (time scale and music), a house video played through the desktop's
// simulated platform with the group from the configured remote configuration, and an unreadable
// record that refuses the one-time rewards.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/Singleton.h"
#include "framework/platform/SimulatedPlatform.h"
#include "game/data/records/ABTestData.h"
#include "game/progression/SkinLedger.h"
#include "game/progression/TestAdService.h"
#include "game/sdk/SdkServices.h"
#include "game/services/NetDataService.h"
#include "runtime/engine/time/Time.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "tests/game/progression/TestAdTestSupport.h"

namespace qk::main::testing {
namespace {

// Checks when the house-ad service takes over an ad request and how it stops and restarts the game
// around the ad. With the recording bridge nothing really plays: shows are only noted in m_Script,
// and the test plays the native side itself by passing messages through Deliver to the platform
// component. One test uses the simulated platform instead and goes the whole way from the SDK
// manager to the close button. A time scale of 0 means the game is held and 1 that it runs, while
// m_Music records the matching stop and play. UseGroup must come before the service is fetched,
// because it destroys the singletons.
TEST_F(TestAdTest, TheGroupDecidesWhichRequestsBecomeHouseAds) {
    struct Case {
        const char* group;
        bool installed;
        std::vector<int> houseRequests;  // 1-based request numbers of the first eight
    };
    // Group 2 takes every fourth request, group 3 every second and group 4 each one, while groups
    // 0 and 1 take none. An installed app ends the house ads even in group 4.
    const Case cases[] = {
        {"0", false, {}},          {"1", false, {}},         {"2", false, {4, 8}},
        {"3", false, {2, 4, 6, 8}}, {"4", false, {1, 2, 3, 4, 5, 6, 7, 8}}, {"4", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.group) + (c.installed ? " installed" : ""));
        UseGroup(c.group);
        if (c.installed) TestAdService::Instance().RefreshDownLoadStatus();
        std::vector<int> taken;
        for (int request = 1; request <= 8; ++request) {
            // This is more than a question: true means that the ad was shown and counted. No close
            // message is delivered in between, so a show that is still open must not block the
            // next request.
            if (TestAdService::Instance().CheckLandAdRewardStatus("sp01", {})) taken.push_back(request);
        }
        EXPECT_EQ(taken, c.houseRequests);
        EXPECT_EQ(TestAdService::Instance().TestAdData().mShowRewardNums, static_cast<int>(c.houseRequests.size()));
        EXPECT_EQ(m_Script->Calls.size(), c.houseRequests.size()) << "one native show per house ad";
        if (!c.houseRequests.empty()) {
            EXPECT_EQ(m_Script->Calls.back(), "CustomProjectMethod showLandAd 4|sp01");
        }
    }
}

TEST_F(TestAdTest, EveryMessageSequenceEndsWithTheGameRunningAndItsMusicOn) {
    struct Case {
        const char* name;
        AdsType shown;  // the house ad started
        std::vector<Message> messages;
        bool resume;           // the game comes back to the foreground at the end
        float scaleMidway;     // time scale after all but the last message
    };
    const Message videoShown{"LandAdStatusListen", AdsType::AT_RewardVideo, CallBackStatus::CALL_AD_SHOW};
    const Message videoPaid{"OnVideoLandAdReward", AdsType::AT_RewardVideo, CallBackStatus::CALL_SUCCESS};
    const Message videoClosed{"LandAdStatusListen", AdsType::AT_RewardVideo, CallBackStatus::CALL_CLOSE};
    const Message bannerClosed{"LandAdStatusListen", AdsType::AT_NativeBanner, CallBackStatus::CALL_CLOSE};
    const Message interstitialShown{"LandAdStatusListen", AdsType::AT_Interstitial, CallBackStatus::CALL_AD_SHOW};
    const Message interstitialClosed{"LandAdStatusListen", AdsType::AT_Interstitial, CallBackStatus::CALL_CLOSE};
    // In the first row the reward message already releases the game, so the scale is 1 before the
    // close arrives. In the second the banner's close must not release the video's hold, so the
    // scale stays 0 until the video itself closes. In the last the scale is still 0 after the
    // shown message alone.
    const Case cases[] = {
        {"watched", AdsType::AT_RewardVideo, {videoShown, videoPaid, videoClosed}, false, 1.0f},
        {"a banner closes meanwhile", AdsType::AT_RewardVideo, {videoShown, bannerClosed, videoClosed}, false, 0.0f},
        {"interstitial", AdsType::AT_Interstitial, {interstitialShown, interstitialClosed}, false, 0.0f},
        {"the close is lost", AdsType::AT_RewardVideo, {videoShown, videoPaid}, true, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseGroup("4");
        TestAdService& service = TestAdService::Instance();
        // The ad has to be started through the service first, because messages for an ad it did
        // not start are ignored.
        ASSERT_TRUE(c.shown == AdsType::AT_RewardVideo ? service.ShowReward("sp01", {}) : service.ShowInterstitial("cp02", {}));
        for (std::size_t i = 0; i < c.messages.size(); ++i) {
            if (i + 1 == c.messages.size()) {
                EXPECT_EQ(engine::Time::TimeScale(), c.scaleMidway);
            }
            Deliver(c.messages[i]);
        }
        // Stands in for the missing close. The reward message has already released the game, so
        // this must not start the music again.
        if (c.resume) service.OnResume();
        EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
        // Exactly one stop and one play, even where both a reward and a close message arrive.
        EXPECT_EQ(m_Music, (std::vector<std::string>{"stop", "play"}));
        EXPECT_FALSE(service.IsShowingTestAd());
        EXPECT_FALSE(service.IsHoldingGame());
    }
}

TEST_F(TestAdTest, MessagesWithoutARunningHouseVideoChangeNothing) {
    UseGroup("4");
    // A banner does not hold the game, so the video message that follows has no running video to
    // belong to and must not stop anything.
    ASSERT_TRUE(TestAdService::Instance().ShowBanner());
    Deliver({"LandAdStatusListen", AdsType::AT_RewardVideo, CallBackStatus::CALL_AD_SHOW});
    Deliver({"LandAdStatusListen", AdsType::AT_NativeBanner, CallBackStatus::CALL_CLOSE});
    // Coming back to the foreground with nothing held must not start the music.
    TestAdService::Instance().OnResume();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(m_Music.empty());
}

TEST_F(TestAdTest, AHouseVideoPlaysThroughTheSimulatedPlatformWithTheConfiguredGroup) {
    // The group comes from the remote configuration here, not from a stored record as in UseGroup,
    // and has to be in place before the SDK starts.
    SetCustomStr("RemoteConfig", R"({"mValue":[{"mKey":"abtest_offline_link_new_event","mValue":"4"}]})");
    SetAdConfigBool("CanShowVideoView", true);
    // Without a bridge of its own the component runs on the SimulatedPlatform, which the cast
    // further down relies on.
    m_Platform.SetPlatform(nullptr);
    m_Platform.InitSdk(0);
    RunSeconds(0.1f);
    // Stops the test here if the group did not arrive, since the request below would then not
    // become a house ad.
    ASSERT_EQ(NetDataService::Instance().ABTestValue(), "4");
    ListenToMusic();

    std::vector<int> heard;
    // Asked through the SDK manager as the game does, so the takeover by the house ad is covered
    // too. In group 4 the first request is already taken.
    m_Sdk.ShowRewardAd("sp01", [&heard](const QKAdData& r) { heard.push_back(static_cast<int>(r.mStatus)); });
    RunSeconds(0.1f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the game stands still while the house video plays";
    // Added to the 0.1 s already run, this takes the video past its full length before the close
    // button is pressed.
    RunSeconds(static_cast<SimulatedPlatform&>(m_Platform.Platform()).VideoSeconds);
    engine::GameObject* close = m_Loop.ActiveScene().Find("SimulatedAdViews/VideoNode/Node/CloseButton");
    ASSERT_NE(close, nullptr);
    close->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(heard, std::vector<int>{1}) << "the caller hears the house video's success once";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(m_Music, (std::vector<std::string>{"stop", "play"}));
    EXPECT_EQ(TestAdService::Instance().TestAdData().mShowRewardNums, 1);
}

TEST_F(TestAdTest, AnUnreadableRecordIsKeptAsideAndRefusesTheOneTimeRewards) {
    UseGroup("4");
    // Written after UseGroup, which clears all settings, and before the service is fetched, so
    // that the broken text is what it finds.
    m_Settings.SetString("TestAdData", "{broken");
    std::vector<int> granted;
    SkinLedger::Links links;
    links.AddSkin = [&granted](int skin, int, bool) { granted.push_back(skin); };
    SkinLedger::Instance().Link(std::move(links));
    TestAdService& service = TestAdService::Instance();

    EXPECT_FALSE(service.IsRecordKnown());
    EXPECT_EQ(m_Settings.GetString("TestAdData.corrupt"), "{broken");
    EXPECT_FALSE(service.ShowSpecialRewardForm());
    // Install and answers are put in order here, so that the unreadable record is the only reason
    // left to refuse both rewards.
    service.RefreshDownLoadStatus();
    service.GetSpecialReward();
    service.AddItem(1, 0);
    service.AddItem(1, 1);
    EXPECT_FALSE(service.SubmitQuestionnaire({}));
    EXPECT_TRUE(granted.empty());
    // The calls above would otherwise change the record, so this shows that none of them wrote
    // over the text that could not be read.
    EXPECT_EQ(m_Settings.GetString("TestAdData"), "{broken") << "no zero record replaces it";
    EXPECT_TRUE(m_Log.Has(engine::LogType::Error, "does not read"));
}

}  // namespace
}  // namespace qk::main::testing
