// The ad lock and the ad callbacks as sequences of requests and native results under a moving clock:
// which requests reach the native side, and which callbacks hear what.
#include <string>
#include <vector>

#include "tests/framework/platform/PlatformTestSupport.h"

namespace qk::test {
namespace {

using Status = CallBackStatus;

// A request uses the first four fields; the last two matter for a result alone. Types and place
// ids are given on both, because a result names the ad it belongs to.
struct Step {
    enum Kind { Request, Result } What;
    std::int64_t AfterMillis;  // the clock moves on this much first
    AdsType Type;
    const char* PlaceId;
    Status ResultStatus = Status::CALL_SUCCESS;
    int ForRequest = 0;  // a result carrying the id of that request (its number here); 0: no id
};

struct LockCase {
    const char* Name;
    std::vector<Step> Steps;
    std::vector<std::string> Shown;      // the bridge's ShowAd calls
    std::vector<std::string> Answered;   // "#<request number> <place>:<status>" in the order heard
};

// Times are relative to the step before, so Ask(10'000, ...) followed by Ask(20'000, ...) puts the
// second request at 30 s.
Step Ask(std::int64_t after, AdsType type, const char* place) { return {Step::Request, after, type, place}; }
Step Reply(std::int64_t after, AdsType type, const char* place, Status status, int forRequest = 0) {
    return {Step::Result, after, type, place, status, forRequest};
}

constexpr AdsType kReward = AdsType::AT_RewardVideo;

// In the first case sp01 takes the lock at 0 s. sp02 comes at 10 s, is refused, and its callback
// hears status 2. sp03 comes at 30 s and passes, so the refused request did not restart the 30 s.
// The next case sets the edge: 29,999 ms is still refused, while 30,000 ms passes.
const LockCase kCases[] = {
    {"SecondRewardWithin30sIsRefusedAndOneAfter30sPasses",
     {Ask(0, kReward, "sp01"), Ask(10'000, kReward, "sp02"), Ask(20'000, kReward, "sp03")},
     {"ShowAd 4 sp01", "ShowAd 4 sp03"},
     {"#2 sp02:2"}},
    {"JustUnder30sIsStillRefused",
     {Ask(0, kReward, "sp01"), Ask(29'999, kReward, "sp02")},
     {"ShowAd 4 sp01"},
     {"#2 sp02:2"}},
    {"BannersNeitherTakeNorMeetTheLock",
     {Ask(0, kReward, "sp01"), Ask(1'000, AdsType::AT_Banner_Bottom, "bn01"),
      Ask(0, AdsType::AT_Banner_Bottom, "bn02")},
     {"ShowAd 4 sp01", "ShowAd 2 bn01", "ShowAd 2 bn02"},
     {}},
    {"AResultReleasesTheLock",
     {Ask(0, kReward, "sp01"), Reply(100, kReward, "sp01", Status::CALL_FALIED), Ask(100, kReward, "sp02")},
     {"ShowAd 4 sp01", "ShowAd 4 sp02"},
     {"#1 sp01:2"}},
    {"ShowAndClickKeepTheLockAndTheCallback",
     {Ask(0, kReward, "sp01"), Reply(10, kReward, "sp01", Status::CALL_AD_SHOW),
      Reply(10, kReward, "sp01", Status::CALL_AD_CLICK), Ask(10, kReward, "sp02"),
      Reply(10, kReward, "sp01", Status::CALL_SUCCESS)},
     {"ShowAd 4 sp01"},
     {"#2 sp02:2", "#1 sp01:1"}},
    {"ARewardedInterstitialKeepsTheLockAfterItsResult",
     {Ask(0, AdsType::AT_Reward_IntVideo, "sp01"),
      Reply(100, AdsType::AT_Reward_IntVideo, "sp01", Status::CALL_SUCCESS), Ask(100, kReward, "sp02")},
     {"ShowAd 12 sp01"},
     {"#1 sp01:1", "#2 sp02:2"}},
    {"OnlyTheLaterCallbackOfOnePlaceHearsTheResult",
     {Ask(0, AdsType::AT_Banner_Bottom, "bn01"), Ask(0, AdsType::AT_Banner_Bottom, "bn01"),
      Reply(10, AdsType::AT_Banner_Bottom, "bn01", Status::CALL_SUCCESS),
      Reply(10, AdsType::AT_Banner_Bottom, "bn01", Status::CALL_SUCCESS)},
     {"ShowAd 2 bn01", "ShowAd 2 bn01"},
     {"#2 bn01:1"}},
    {"ALostAdsLateResultIsDroppedUnderANewerRequestOfItsPlace",
     {Ask(0, kReward, "sp01"), Ask(30'000, kReward, "sp01"), Reply(10, kReward, "sp01", Status::CALL_SUCCESS, 1),
      Ask(10, kReward, "sp02"), Reply(10, kReward, "sp01", Status::CALL_SUCCESS, 2), Ask(10, kReward, "sp02")},
     {"ShowAd 4 sp01", "ShowAd 4 sp01", "ShowAd 4 sp02"},
     {"#3 sp02:2", "#2 sp01:1"}},
    {"ALostAdsLateResultReachesItsOwnCallbackButNotTheNewerLock",
     {Ask(0, kReward, "sp01"), Ask(30'000, kReward, "sp02"), Reply(10, kReward, "sp01", Status::CALL_SUCCESS, 1),
      Ask(10, kReward, "sp03")},
     {"ShowAd 4 sp01", "ShowAd 4 sp02"},
     {"#1 sp01:1", "#3 sp03:2"}},
    {"AResultOfTheLatestRequestReleasesTheLock",
     {Ask(0, kReward, "sp01"), Reply(10, kReward, "sp01", Status::CALL_SUCCESS, 1), Ask(10, kReward, "sp02")},
     {"ShowAd 4 sp01", "ShowAd 4 sp02"},
     {"#1 sp01:1"}},
};

// Each case gets a fresh fixture, so a lock or callback left over from one sequence cannot affect
// the next.
class AdLockTest : public PlatformTest<>, public ::testing::WithParamInterface<LockCase> {};

TEST_P(AdLockTest, RequestsAndResults) {
    const LockCase& c = GetParam();
    std::vector<std::string> answered;
    // The leading 0 makes request numbers start at 1 and lets ForRequest 0 look up "no id" without
    // a special case.
    std::vector<int> sentIds{0};  // by request number: the id the bridge was sent (0: refused)
    for (const Step& step : c.Steps) {
        m_Clock.Advance(step.AfterMillis);
        if (step.What == Step::Request) {
            const int number = static_cast<int>(sentIds.size());
            // A refused request does not reach the bridge, so without this reset it would be
            // stored with the id of the request before it.
            m_Script->LastRequestId = 0;
            // The number is captured by value because the callback may run in a later step, after
            // this variable is gone. The list is captured by reference and outlives the loop.
            m_Platform.ShowAd(step.Type, step.PlaceId, [&answered, number](const QKAdData& result) {
                answered.push_back("#" + std::to_string(number) + " " + result.mPlaceId + ":" +
                                   std::to_string(static_cast<int>(result.mStatus)));
            });
            sentIds.push_back(m_Script->LastRequestId);
        } else {
            QKAdData result(step.Type, step.PlaceId, step.ResultStatus);
            // With sp01 asked for at 0 s and again at 30 s, a result with the first id is dropped
            // and the lock stays, so sp02 is refused. The result with the second id is heard and
            // frees the lock for the next request. at() throws if a step names a request not yet
            // made.
            result.mRequestId = sentIds.at(static_cast<std::size_t>(step.ForRequest));
            // The result travels as serialized text, as a native message does, so its request id
            // has to survive that round trip.
            m_Platform.ReceiveNativeMessage("OnVideoAdReward", QKModelBase::Serialization(result));
        }
    }
    // Whole lists are compared, so an extra, missing or reordered entry fails. The order between a
    // shown ad and an answer is not checked.
    EXPECT_EQ(m_Script->Calls, c.Shown);
    EXPECT_EQ(answered, c.Answered);
}

// The names become part of the test names, so each must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Sequences, AdLockTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace
}  // namespace qk::test
