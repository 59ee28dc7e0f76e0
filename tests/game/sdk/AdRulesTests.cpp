// The game's ad rules under a moving clock: the interstitial cooldown, the kinds never shown, the lock
// for every kind, the once-a-minute full-screen video, and the rewarded video's fallbacks and counts.
#include <string>
#include <vector>

#include "tests/game/sdk/SdkTestSupport.h"

namespace qk::main::testing {
namespace {

using Status = CallBackStatus;

// ---- The automatic interstitial's cooldown.

struct CooldownStep {
    // HomeOpens calls ShowInterstitialAd, Foreground delivers the native message EnterForeground,
    // and the two wheel kinds just clear or set mAllowShowIntAd.
    enum Kind { HomeOpens, Foreground, WheelOpens, WheelCloses } What;
    // Counted from the previous step, not from the start of the case, and passed on the clock
    // before the action runs.
    std::int64_t AfterMillis;
    std::int64_t CooldownEndsIn;  // expected mCurrCDTime - now after the step
};

// The steps of a case run in order on one fixture, so the cooldown left by a step is what the next
// one meets.
struct CooldownCase {
    const char* Name;
    std::vector<CooldownStep> Steps;
};

// Worked numbers: a foreground at 10'000 meets 35'000 left and ends with 40'000, so a running
// cooldown gains 5'000. At 60'000 the end lies 15'000 back, and the new end is 5'000 after now.
// With the wheel open, a home at 50'000 leaves the old end alone (45'000 - 50'000 = -5'000); after
// the wheel closes, the same call restarts 45'000.
const CooldownCase kCooldownCases[] = {
    {"FirstHomeOnlyStartsTheCooldown", {{CooldownStep::HomeOpens, 0, 45'000}}},
    {"SecondHomeWithin45sChangesNothing",
     {{CooldownStep::HomeOpens, 0, 45'000}, {CooldownStep::HomeOpens, 44'000, 1'000}}},
    {"HomeAfter45sAsksAndRestarts", {{CooldownStep::HomeOpens, 0, 45'000}, {CooldownStep::HomeOpens, 45'000, 45'000}}},
    {"TheOpenWheelHoldsItBack",
     {{CooldownStep::HomeOpens, 0, 45'000},
      {CooldownStep::WheelOpens, 0, 45'000},
      {CooldownStep::HomeOpens, 50'000, -5'000},
      {CooldownStep::WheelCloses, 0, -5'000},
      {CooldownStep::HomeOpens, 0, 45'000}}},
    {"ForegroundExtendsARunningCooldown",
     {{CooldownStep::HomeOpens, 0, 45'000}, {CooldownStep::Foreground, 10'000, 40'000}}},
    {"ForegroundAfterTheCooldownEndsItIn5s",
     {{CooldownStep::HomeOpens, 0, 45'000}, {CooldownStep::Foreground, 60'000, 5'000}}},
};

class InterstitialCooldownTest : public SdkTest, public ::testing::WithParamInterface<CooldownCase> {};

TEST_P(InterstitialCooldownTest, Steps) {
    int step = 0;
    for (const CooldownStep& s : GetParam().Steps) {
        // The time passes first, so the action meets the clock its step describes: the second home
        // of SecondHomeWithin45sChangesNothing runs with 1'000 left.
        m_Clock.Advance(s.AfterMillis);
        switch (s.What) {
            case CooldownStep::HomeOpens: m_Sdk.ShowInterstitialAd(); break;
            case CooldownStep::Foreground: m_Platform.ReceiveNativeMessage("EnterForeground", ""); break;
            case CooldownStep::WheelOpens: m_Sdk.mAllowShowIntAd = false; break;
            case CooldownStep::WheelCloses: m_Sdk.mAllowShowIntAd = true; break;
        }
        // Comparing the distance to now, not an absolute time, keeps the table independent of the
        // clock's starting value. A negative distance means the cooldown has run out and was not
        // restarted.
        EXPECT_EQ(m_Sdk.mCurrCDTime - m_Clock.Now(), s.CooldownEndsIn) << "step " << step++;
    }
    // Checked after the last step, so it also covers the cases in which a home opens with the
    // cooldown over.
    EXPECT_TRUE(m_Script->Calls.empty()) << "no interstitial reaches the native side";
}

// gtest puts these names into the test names, so they must be unique and hold just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, InterstitialCooldownTest, ::testing::ValuesIn(kCooldownCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---- The game's rules in front of the platform.

class GameAdRulesTest : public SdkTest {
protected:
    // Notes an answer as "type:status" in enum numbers; a successful AT_RewardVideo becomes "4:1",
    // a failed one "4:2". The callback captures the fixture, so it must not be kept beyond the
    // test.
    PlatformComponentBase::AdCallback Record() {
        return [this](const QKAdData& r) {
            m_Heard.push_back(std::to_string(static_cast<int>(r.mType)) + ":" +
                              std::to_string(static_cast<int>(r.mStatus)));
        };
    }
    // Plays the native side's answer as a serialized message. It sets no request id, and the tests
    // below show that such a result still reaches the waiting callback.
    void Result(AdsType type, const char* place, Status status) {
        m_Platform.ReceiveNativeMessage("OnVideoAdReward", QKModelBase::Serialization(QKAdData(type, place, status)));
    }
    // Answers in the order they arrived; empty means that no recorded callback has run.
    std::vector<std::string> m_Heard;
};

// These kinds are dropped silently. That differs from a refusal under the lock, which answers with
// status 2, so a caller must not wait for an answer here.
TEST_F(GameAdRulesTest, BannersInterstitialsAndNativeBannersNeitherShowNorAnswer) {
    for (AdsType type : {AdsType::AT_Banner_Bottom, AdsType::AT_Interstitial, AdsType::AT_NativeBanner}) {
        m_Platform.ShowAd(type, "x", Record());
    }
    EXPECT_TRUE(m_Script->Calls.empty());
    EXPECT_TRUE(m_Heard.empty());
}

// The first request takes the lock and gets no result in this test, so the two after it are
// refused inside their own ShowAd calls.
TEST_F(GameAdRulesTest, WhileTheLockIsHeldEveryKindFailsAtOnce) {
    m_Platform.ShowAd(AdsType::AT_RewardVideo, "sp01", Record());
    m_Platform.ShowAd(AdsType::AT_SplashAd, "kp01", Record());
    m_Platform.ShowAd(AdsType::AT_Banner_Top, "bt", Record());
    EXPECT_EQ(m_Script->Calls, std::vector<std::string>{"ShowAd 4 sp01"});
    // 7 is the splash and 1 the top banner, in request order. The reward video's own callback is
    // still waiting.
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"7:2", "1:2"}));
    // A refused request must not overwrite the place of the one that is showing.
    EXPECT_EQ(m_Platform.TestPlaceId, "sp01");
}

// A request whose result never arrived holds the lock; the next request after the limit goes through.
struct LostResultCase {
    const char* Name;
    // Time since the first request. The limit itself already lets the next one through: 29'999 is
    // refused, 30'000 is not.
    std::int64_t AfterMillis;
    AdsType Next;
    // False means that the second request is answered with status 2 at once; true means that it
    // reaches the native side and waits for its result.
    bool Shown;
};

const LostResultCase kLostResultCases[] = {
    {"RewardJustUnder30sIsRefused", 29'999, AdsType::AT_RewardVideo, false},
    {"RewardAt30sGoesThroughAndLocksAgain", 30'000, AdsType::AT_RewardVideo, true},
    {"SplashAfter30sGoesThrough", 45'000, AdsType::AT_SplashAd, true},
};

class LostAdResultTest : public GameAdRulesTest, public ::testing::WithParamInterface<LostResultCase> {};

// The first request gets no result. The second uses another place, so the recorded calls show
// which of the two went through.
TEST_P(LostAdResultTest, TheStaleLockGivesWay) {
    const LostResultCase& c = GetParam();
    m_Platform.ShowAd(AdsType::AT_RewardVideo, "sp01", Record());
    m_Clock.Advance(c.AfterMillis);
    m_Platform.ShowAd(c.Next, "sp02", Record());
    const std::string next = std::to_string(static_cast<int>(c.Next));
    if (c.Shown) {
        EXPECT_EQ(m_Script->Calls, (std::vector<std::string>{"ShowAd 4 sp01", "ShowAd " + next + " sp02"}));
        // Giving way is silent: the lost request's callback is not told of a failure, and the new
        // request has no result yet.
        EXPECT_TRUE(m_Heard.empty());
        // Whether the lock is held again depends on the new kind, so the expectation asks
        // IsAdLockType instead of assuming it.
        EXPECT_EQ(m_Platform.Ads().IsShowingAd(), IsAdLockType(c.Next));
    } else {
        EXPECT_EQ(m_Script->Calls, std::vector<std::string>{"ShowAd 4 sp01"});
        EXPECT_EQ(m_Heard, std::vector<std::string>{next + ":2"});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LostAdResultTest, ::testing::ValuesIn(kLostResultCases),
                         [](const auto& info) { return std::string(info.param.Name); });

// Both requests have the same type and place, so the request id is the one thing that tells their
// results apart.
TEST_F(GameAdRulesTest, ALostAdsLateResultNeitherRewardsNorReleasesTheNewerRequestOfItsPlace) {
    m_Sdk.InitSDK();
    m_Platform.ShowAd(AdsType::AT_RewardVideo, "sp01", Record());
    // Must be read before the next ShowAd, which replaces LastRequestId.
    const int lost = m_Script->LastRequestId;
    m_Clock.Advance(30'000);
    m_Platform.ShowAd(AdsType::AT_RewardVideo, "sp01", Record());
    const int current = m_Script->LastRequestId;
    // With equal ids the late reply could not be told from the current one, and the checks below
    // would prove nothing.
    ASSERT_NE(lost, current);
    auto reply = [&](int requestId) {
        QKAdData result(AdsType::AT_RewardVideo, "sp01", Status::CALL_SUCCESS);
        result.mRequestId = requestId;
        m_Platform.ReceiveNativeMessage("OnVideoAdReward", QKModelBase::Serialization(result));
    };

    // The late reply comes while the newer request still waits. It must leave the callback, the
    // lock and both counters untouched.
    reply(lost);
    EXPECT_TRUE(m_Heard.empty());
    EXPECT_TRUE(m_Platform.Ads().IsShowingAd());
    EXPECT_EQ(PlayerService::Instance().userData.mRewardAdShowTimes, 0);
    EXPECT_EQ(m_Sdk.GetCommonData()->rewardAdNum, 0);
    EXPECT_TRUE(m_Log.Has(engine::LogType::Log, "old request dropped"));

    // The dropped reply must not have used up the callback: the matching id still gets its answer,
    // the release and one reward.
    reply(current);
    EXPECT_EQ(m_Heard, std::vector<std::string>{"4:1"});
    EXPECT_FALSE(m_Platform.Ads().IsShowingAd());
    EXPECT_EQ(PlayerService::Instance().userData.mRewardAdShowTimes, 1);
}

TEST_F(GameAdRulesTest, TheGameStandsWhileTheSplashAdShows) {
    auto status = [&](AdsType type, Status s) {
        m_Platform.ReceiveNativeMessage("AdStatusListen", QKModelBase::Serialization(QKAdData(type, "kp01", s)));
    };
    status(AdsType::AT_SplashAd, Status::CALL_AD_SHOW);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    status(AdsType::AT_RewardVideo, Status::CALL_CLOSE);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "only the splash's own close ends it";
    // This second tells a cooldown started at the close from one started when the ad was shown,
    // which would have 44'000 left.
    m_Clock.Advance(1'000);
    status(AdsType::AT_SplashAd, Status::CALL_CLOSE);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(m_Sdk.mCurrCDTime - m_Clock.Now(), 45'000) << "a fresh interstitial cooldown";
}

// The limit is exclusive: at exactly 60'000 after the first video the request is skipped and
// answered "6:1" at once, and one millisecond later a video is shown again. The two answers heard
// are the first video's result and the skipped request's; the third request is still waiting.
TEST_F(GameAdRulesTest, AFullScreenVideoWithinAMinuteIsAnsweredWithoutShowingOrCounting) {
    m_Sdk.InitSDK();
    m_Platform.ShowAd(AdsType::AT_FullScreenVideo, "fs", Record());
    Result(AdsType::AT_FullScreenVideo, "fs", Status::CALL_SUCCESS);
    m_Clock.Advance(60'000);
    m_Platform.ShowAd(AdsType::AT_FullScreenVideo, "fs", Record());
    m_Clock.Advance(1);
    m_Platform.ShowAd(AdsType::AT_FullScreenVideo, "fs", Record());

    EXPECT_EQ(m_Script->Calls, (std::vector<std::string>{"ShowAd 6 fs", "ShowAd 6 fs"}));
    EXPECT_EQ(m_Heard, (std::vector<std::string>{"6:1", "6:1"})) << "the skipped one also goes on as shown";
    // The stored time is that of the last video really shown, here the third request, made at the
    // current clock.
    EXPECT_EQ(m_Dictionary.GetLong(PlatformComponent::ShowInterstitialKey, 0), m_Clock.Now());
    // The first video did end with success, so this also shows that a full-screen video raises
    // neither the reward count nor the two ad counters.
    EXPECT_EQ(PlayerService::Instance().userData.mRewardAdShowTimes, 0) << "no reward for a skipped video";
    EXPECT_EQ(m_Sdk.GetCommonData()->rewardAdNum, 0);
    EXPECT_EQ(m_Sdk.GetCommonData()->interstitialAdNum, 0);
}

// The two counters differ on purpose here: rewardAdNum rises with a failed result too, while
// mRewardAdShowTimes needs a success.
TEST_F(GameAdRulesTest, AFailedRewardVideoReleasesAndCountsButRewardsNothing) {
    m_Sdk.InitSDK();
    m_Platform.ShowAd(AdsType::AT_RewardVideo, "sp01", Record());
    Result(AdsType::AT_RewardVideo, "sp01", Status::CALL_FALIED);
    EXPECT_FALSE(m_Platform.Ads().IsShowingAd());
    EXPECT_EQ(m_Heard, std::vector<std::string>{"4:2"});
    EXPECT_EQ(m_Sdk.GetCommonData()->rewardAdNum, 1) << "counted as played";
    EXPECT_EQ(PlayerService::Instance().userData.mRewardAdShowTimes, 0);
}

// The payloads are raw JSON because Result() takes a status and so cannot leave it out. A missing
// or null status is heard as 2, a failure.
TEST_F(GameAdRulesTest, OnlyAResultThatSaysSuccessRewards) {
    const struct {
        const char* Payload;
        const char* Heard;
        int Rewards;
    } cases[] = {
        {R"({"mType":4,"mPlaceId":"sp01"})", "4:2", 0},
        {R"({"mType":4,"mPlaceId":"sp01","mStatus":null})", "4:2", 0},
        {R"({"mType":4,"mPlaceId":"sp01","mStatus":1})", "4:1", 1},
    };
    for (const auto& c : cases) {
        // The player record is a singleton, so it is reset to make Rewards count for one payload
        // alone.
        PlayerService::Instance().userData = GMUserData{};
        m_Heard.clear();
        m_Platform.ShowAd(AdsType::AT_RewardVideo, "sp01", Record());
        m_Platform.ReceiveNativeMessage("OnVideoAdReward", c.Payload);
        EXPECT_EQ(m_Heard, std::vector<std::string>{c.Heard}) << c.Payload;
        EXPECT_EQ(PlayerService::Instance().userData.mRewardAdShowTimes, c.Rewards) << c.Payload;
        // The next payload depends on this release too: under a held lock its ShowAd would be
        // refused.
        EXPECT_FALSE(m_Platform.Ads().IsShowingAd()) << c.Payload;
    }
}

TEST_F(GameAdRulesTest, ARewardRequestWithNoSourceFailsBeforeTheTip) {
    m_Script->Ready[AdsType::AT_RewardVideo] = false;
    // Starts as true, so a callback that is not run fails the check below.
    bool tipShownBeforeAnswer = true;
    m_Sdk.ShowRewardAd("sp19", [&](const QKAdData& r) {
        m_Heard.push_back(std::to_string(static_cast<int>(r.mStatus)));
        // The log is read inside the callback because the order is the point; afterwards the tip
        // is there in either order.
        tipShownBeforeAnswer = m_Log.Has(engine::LogType::Warning, "'137'");
    });
    EXPECT_EQ(m_Heard, std::vector<std::string>{"2"});
    EXPECT_FALSE(tipShownBeforeAnswer);
    EXPECT_TRUE(m_Log.Has(engine::LogType::Warning, "'137'")) << "then the tip is asked for";
    EXPECT_TRUE(m_Script->Calls.empty());
}

// The request goes in through the SDK manager, yet it takes the platform's lock just as a direct
// ShowAd does.
TEST_F(GameAdRulesTest, AReadyRewardVideoIsShownThroughTheGamesRules) {
    m_Sdk.ShowRewardAd("sp01", Record());
    EXPECT_EQ(m_Script->Calls, std::vector<std::string>{"ShowAd 4 sp01"});
    EXPECT_TRUE(m_Platform.Ads().IsShowingAd());
}

}  // namespace
}  // namespace qk::main::testing
