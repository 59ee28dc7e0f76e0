// The common record across runs on simulated days: login days, starts and registration days, a record
// without refresh time replaced, first-run online markers, coin milestones and ad markers.
#include <limits>
#include <memory>
#include <string>

#include "tests/game/sdk/SdkTestSupport.h"

namespace qk::main::testing {
namespace {

// In milliseconds, the unit of the test clock and of the stored times.
constexpr std::int64_t kHour = 3600 * 1000;
// 2024-03-05 10:00 UTC+8.
constexpr std::int64_t kMorning = 1709604000000;

// A run is a new SDKManager over the fixture's one settings store, so a later run knows of an
// earlier one through what was saved. Most tests therefore check the stored record, not the
// manager.
class CommonDataTest : public SdkTest {
protected:
    // One run of the game: a fresh SDK manager that starts as the main procedure starts it.
    std::unique_ptr<SDKManager> StartRun() {
        auto sdk = std::make_unique<SDKManager>();
        sdk->InitSDK();
        return sdk;
    }
    // Advance takes a distance, so the target time is turned into its difference from now.
    void SetClockTo(std::int64_t millis) { m_Clock.Advance(millis - m_Clock.Now()); }
};

// loginTimes counts starts, loginDay counts days that had a start, and sendEventDay counts days
// since registration, rounded up. The four starts fall on three different days, so loginDay ends
// at 3 although ten days have passed.
TEST_F(CommonDataTest, StartsOnTheSameDayTheNextDayAndLater) {
    SetClockTo(kMorning);
    StartRun();
    EXPECT_EQ(StoredCommon<int>("loginDay"), 1);
    EXPECT_EQ(StoredCommon<int>("loginTimes"), 1);
    // No time has passed since registration, and the day is still 1, not 0.
    EXPECT_EQ(StoredCommon<int>("sendEventDay"), 1);
    EXPECT_EQ(StoredCommon<std::int64_t>("registerTime"), kMorning);

    SetClockTo(kMorning + 5 * kHour);
    StartRun();
    EXPECT_EQ(StoredCommon<int>("loginDay"), 1) << "same day";
    EXPECT_EQ(StoredCommon<int>("loginTimes"), 2);

    // One millisecond over 24 hours is enough to round sendEventDay up to 2.
    SetClockTo(kMorning + 24 * kHour + 1);
    StartRun();
    EXPECT_EQ(StoredCommon<int>("loginDay"), 2);
    EXPECT_EQ(StoredCommon<std::int64_t>("loginTime"), kMorning + 24 * kHour + 1);
    EXPECT_EQ(StoredCommon<int>("sendEventDay"), 2) << "a started day counts whole";

    // Exactly 240 hours gives 10, not 11: a whole number of days is not rounded further.
    SetClockTo(kMorning + 10 * 24 * kHour);
    StartRun();
    EXPECT_EQ(StoredCommon<int>("loginDay"), 3) << "days with a start, not days passed";
    EXPECT_EQ(StoredCommon<int>("sendEventDay"), 10);
    EXPECT_EQ(StoredCommon<std::int64_t>("refreshTimer"), kMorning + 10 * 24 * kHour);
}

TEST_F(CommonDataTest, ARecordWithoutRefreshTimeIsReplacedByANewOne) {
    // Stored before the run starts, since InitSDK takes up the record. The zero refreshTimer
    // discards it whole: the 7 login days and 9 ads are lost as well.
    m_Settings.SetString("CommonData", R"({"refreshTimer":0,"loginDay":7,"rewardAdNum":9})");
    SetClockTo(kMorning);
    StartRun();
    EXPECT_EQ(StoredCommon<int>("loginDay"), 1);
    EXPECT_EQ(StoredCommon<int>("rewardAdNum"), 0);
}

// A stored counter at the top of its range stays there instead of wrapping to a negative count.
TEST_F(CommonDataTest, CountersAtTheirLimitStayThere) {
    constexpr int kMax = std::numeric_limits<int>::max();
    const std::string max = std::to_string(kMax);
    // The non-zero refreshTimer keeps this record from being replaced, and the loginTime of 1 lies
    // on a much earlier day, so this start tries to raise loginDay as well.
    m_Settings.SetString("CommonData", R"({"refreshTimer":1,"loginTime":1,"registerTime":1,"loginDay":)" + max +
                                           R"(,"loginTimes":)" + max + R"(,"rewardAdNum":)" + max +
                                           R"(,"interstitialAdNum":)" + max + R"(,"allCoins":)" + max + "}");
    SetClockTo(kMorning);
    m_Sdk.InitSDK();
    m_Sdk.AddAdNum(AdsType::AT_RewardVideo);
    m_Sdk.AddAdNum(AdsType::AT_Interstitial);
    // kMax + 500 does not fit into an int, so the sum has to be limited before it is stored.
    m_Sdk.RefreshAllCoinNums(500);
    for (const char* counter : {"loginDay", "loginTimes", "rewardAdNum", "interstitialAdNum", "allCoins"}) {
        EXPECT_EQ(StoredCommon<int>(counter), kMax) << counter;
    }
}

TEST_F(CommonDataTest, OnlineMarkersCountInTheFirstRunOnly) {
    SetClockTo(kMorning);
    auto first = StartRun();
    // Ten calls of one minute reach the 10 marker exactly and stay short of the 20 one.
    for (int minute = 0; minute < 10; ++minute) first->AddOnLineTime(1);
    EXPECT_TRUE(StoredCommon<bool>("onLine10Min"));
    EXPECT_FALSE(StoredCommon<bool>("onLine20Min"));

    auto second = StartRun();
    // Twenty minutes would set the 20 marker if they counted, but in a second run the online time
    // stays at 0.
    for (int minute = 0; minute < 20; ++minute) second->AddOnLineTime(1);
    EXPECT_EQ(second->OnLineTime(), 0);
    EXPECT_FALSE(StoredCommon<bool>("onLine20Min"));
}

struct CoinCase {
    int Balance;
    // Goes into the running total, which picks the firstAll marker; Balance picks the other one.
    int Gained;  // RefreshAllCoinNums
    const char* BalanceMarker;  // nullptr: none
    const char* TotalMarker;
};

class CoinMilestoneTest : public CommonDataTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinMilestoneTest, SetsTheMarkersOfTheRanges) {
    const CoinCase& c = GetParam();
    m_Sdk.InitSDK();
    // The total comes first because a low balance is marked just when coins have been gained: with
    // the calls swapped, 300 and 300 would meet the balance check with a total of 0, as in the
    // first case.
    m_Sdk.RefreshAllCoinNums(c.Gained);
    m_Sdk.RefreshCoinNums(c.Balance);
    // Going through the whole series also catches a marker set in addition to the expected one.
    // The null test comes first, as a std::string must not be built from a null pointer.
    for (const char* marker : {"first1", "first2", "first4", "first5", "first6"}) {
        EXPECT_EQ(StoredCommon<bool>(marker), c.BalanceMarker && std::string(c.BalanceMarker) == marker) << marker;
    }
    for (const char* marker : {"firstAll1", "firstAll2", "firstAll4", "firstAll5", "firstAll6"}) {
        EXPECT_EQ(StoredCommon<bool>(marker), c.TotalMarker && std::string(c.TotalMarker) == marker) << marker;
    }
}

// Several values sit at the edge of a range: a balance of 4999 still gives first4 and 5000 gives
// first5, and a total of 9999 still gives firstAll5.
const CoinCase kCoins[] = {
    {300, 0, nullptr, nullptr},          // no coins gained yet: no low-balance marker
    {300, 300, "first1", "firstAll1"},
    {999, 500, "first2", "firstAll2"},
    {4999, 1000, "first4", "firstAll4"},
    {5000, 9999, "first5", "firstAll5"},
    {20000, 20000, nullptr, nullptr},    // 10000 to 49999 has no marker
    {50000, 50000, "first6", "firstAll6"},
};

// Without a name function gtest numbers the cases from 0, so inserting a row renames those after
// it.
INSTANTIATE_TEST_SUITE_P(Ranges, CoinMilestoneTest, ::testing::ValuesIn(kCoins));

TEST_F(CommonDataTest, TheFirstAndThirdAdsOfEachKindAreMarked) {
    m_Sdk.InitSDK();
    for (int ad = 0; ad < 3; ++ad) {
        m_Sdk.AddAdNum(AdsType::AT_RewardVideo);
        m_Sdk.AddAdNum(AdsType::AT_Interstitial);
        // The splash ads are mixed in to show that they raise neither counter: both end at 3, not
        // 6.
        m_Sdk.AddAdNum(AdsType::AT_SplashAd);
    }
    EXPECT_EQ(StoredCommon<int>("rewardAdNum"), 3);
    EXPECT_EQ(StoredCommon<int>("interstitialAdNum"), 3);
    for (const char* marker : {"playRewardAd1", "playRewardAd3", "playInterstitialAd1", "playInterstitialAd3"}) {
        EXPECT_TRUE(StoredCommon<bool>(marker)) << marker;
    }
    m_Sdk.FirstShowHome();
    EXPECT_TRUE(StoredCommon<bool>("firstHome"));
}

}  // namespace
}  // namespace qk::main::testing
