// The rank league against its saved record on a clock the tests set: the first season, the opponents'
// score rules, the daily gain by calendar day, promotions and their once-per-season reward, the season
// boundaries, the reward skin, the days left and a rank table missing its top row.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/core/GameEntryBase.h"
#include "game/data/ConstantDataKey.h"
#include "game/data/DataTableExtension.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/tables/QKRankInfo.h"
#include "game/data/tables/QKRankingForm.h"
#include "game/progression/PropService.h"
#include "game/progression/RankService.h"
#include "game/startup/ServiceLinks.h"
#include "runtime/appfw/datatable/DataTableComponent.h"
#include "runtime/appfw/event/EventComponent.h"
#include "runtime/appfw/setting/MemorySettingHelper.h"
#include "runtime/appfw/setting/SettingComponent.h"
#include "runtime/engine/math/Random.h"
#include "tests/framework/core/CoreTestSupport.h"
#include "tests/game/data/TableRows.h"
#include "tests/support/FakeClock.h"

namespace qk::main {
namespace {

using testing::AddRow;

// These tests drive the RankService singleton through settings, tables and events held in memory,
// with a clock they move by hand. A typical test adds rank rows, sets the clock and asks for the
// league, which is made on that first request without an Init call. It then moves the clock or the
// player's score and has the service catch up. Results are read both from the live league, which a
// reference keeps following, and from the record saved in the settings. The rows must be in place
// before the first league request, since the opponents' scores are drawn from them.
constexpr std::int64_t kHour = 3'600'000;
constexpr std::int64_t kDay = 24 * kHour;
constexpr int kCoins = 11001;

// The stamp of a UTC+8 wall-clock time.
std::int64_t At(int year, unsigned month, unsigned day, int hour, int minute = 0) {
    using namespace std::chrono;
    // The date counts as midnight UTC, so the hour is shifted back by 8. At(2026, 12, 3, 10) is
    // 02:00 UTC on the 3rd, while At(2026, 12, 1, 0) is 16:00 UTC on 30 November. That makes hours
    // below 8 useful for catching code that reads the date in UTC.
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    return duration_cast<milliseconds>(date.time_since_epoch()).count() + (hour - 8) * kHour + minute * 60'000;
}

// The columns of a rank row that the tests vary. The upper ends of the start and gain ranges are
// exclusive, so a gain of 5 to 20 draws 5..19. In kGameRows a rank's maxScore equals the next
// rank's score, which leaves no gap between ranks.
struct RankRow {
    int level, score, maxScore;
    int startMin, startMax, addMin, addMax;
    int rewardCoins;
    std::string advanced;
};

// The game's own league rows, reward skins 21, 23 and 24 on row 3.
const std::vector<RankRow> kGameRows = {
    {1, 0, 200, 0, 100, 5, 20, 100, ""},          {2, 200, 500, 200, 320, 10, 30, 300, ""},
    {3, 500, 1000, 500, 700, 15, 40, 500, "21|23|24"}, {4, 1000, 2000, 1000, 1300, 20, 50, 800, ""},
    {5, 2000, 999999, 2000, 2600, 30, 80, 1500, ""},
};

class RankServiceTest : public ::testing::Test {
protected:
    // The component pointers are set before the services are linked and the tables made. The fixed
    // seed makes the draws repeat from run to run. The rank table stays empty here, so that each
    // test can choose its own rows, even an incomplete set.
    void SetUp() override {
        GameEntryBase::Setting = &m_Settings;
        GameEntryBase::DataTable = &m_Tables;
        GameEntryBase::Event = &m_Events;
        engine::Random::InitState(11);
        LinkServices();
        ASSERT_TRUE(DataTableExtension::RegisterDataRowType(m_Tables, "QK.Main.QKRankInfo"));
        ASSERT_TRUE(DataTableExtension::RegisterDataRowType(m_Tables, "QK.Main.QKRankingForm"));
        m_RankTable = m_Tables.CreateDataTable<QKRankInfo>();
        appfw::DataTable<QKRankingForm>* names = m_Tables.CreateDataTable<QKRankingForm>();
        // Sixty names are twice the 30 opponents of a full league (20 of the player's rank and 10
        // overall), so they can all differ.
        for (int i = 1; i <= 60; ++i)
            AddRow(names, "\t" + std::to_string(i) + "\tname\tRival" + std::to_string(i) + "\tPlayerIcon/p" +
                              std::to_string(i % 4) + "\t0\t0");
    }
    // GameEntryBase holds plain pointers to members of this fixture. TearDown runs before those
    // members are destroyed, so the pointers are dropped in time.
    void TearDown() override { GameEntryBase::ResetProcessState(); }

    void AddRankRows(const std::vector<RankRow>& rows) {
        for (const RankRow& r : rows) {
            // The reward is JSON inside a quoted table field, so its own quotes are doubled: 100
            // coins become "[{""gid"":11001,""nums"":100}]".
            const std::string reward = "\"[{\"\"gid\"\":" + std::to_string(kCoins) +
                                       ",\"\"nums\"\":" + std::to_string(r.rewardCoins) + "}]\"";
            // Five pairs of type and weight. Only type 5 gets a weight other than 0, namely the
            // rank's level, so a lookup of type 5 shows which row was used: at rank 4 it gives 5
            // and 4.
            const std::string weights = "\t1,0\t2,0\t3,0\t4,0\t5," + std::to_string(r.level);
            AddRow(m_RankTable, "\t" + std::to_string(r.level) + "\trank\t" + std::to_string(r.level) + "\tR\t" +
                                    std::to_string(r.score) + "\t" + std::to_string(r.maxScore) + "\t" + reward +
                                    "\t" + r.advanced + "\ttrue\t0\t" + std::to_string(r.startMin) + "\t" +
                                    std::to_string(r.startMax) + "\t" + std::to_string(r.addMin) + "\t" +
                                    std::to_string(r.addMax) + weights);
        }
    }

    // The clock at that UTC+8 time; later moves go through m_Clock.Advance.
    void SetNow(std::int64_t stamp) { m_Clock.Advance(stamp - m_Clock.Now()); }
    // Reads the saved record rather than the live league, so a check on it also proves that the
    // service wrote its change.
    RankData Stored() {
        RankData record;
        SavedRecordStore::Load(m_Settings, Constant::DataKey::RankData, record);
        return record;
    }
    static RankService& League() { return RankService::Instance(); }

    support::ManualClock m_Clock;
    appfw::SettingComponent m_Settings{std::make_unique<appfw::MemorySettingHelper>()};
    appfw::EventComponent m_Events;
    // Built with a reference to m_Events, which therefore has to be declared above it.
    appfw::DataTableComponent m_Tables{m_Events};
    // Belongs to m_Tables; SetUp sets it and AddRankRows fills the table behind it.
    appfw::DataTable<QKRankInfo>* m_RankTable = nullptr;
    test::LogRecorder m_Log;
};

TEST_F(RankServiceTest, FirstStartFillsBothListsAtRankOneAndSavesSeasonOne) {
    AddRankRows(kGameRows);
    SetNow(At(2026, 12, 3, 10));
    const RankData& league = League().GetRankData();
    EXPECT_EQ(league.ClearRankDataNum, 1);
    EXPECT_EQ(league.ClearRankDataTime, m_Clock.Now());
    EXPECT_EQ(league.PlayerData.CurrRank, 1);
    EXPECT_EQ(league.PlayerData.RankScore, 0);
    EXPECT_TRUE(league.PlayerData.IsPlayer);
    ASSERT_EQ(league.SameRankData.size(), 20u);
    ASSERT_EQ(league.TotalPlayerData.size(), 10u);
    // Both lists feed one set, so a name used in each of them would bring the size below 30.
    std::set<std::string> names;
    for (const RankItemData& e : league.SameRankData) {
        EXPECT_EQ(e.CurrRank, 1);
        // Day 3 of the half-month: the start range plus three gains, capped below the rank's bound.
        EXPECT_GE(e.RankScore, 0 + 3 * 5);
        // The cap plays no part with these rows: the highest possible score is 99 + 3 * 19 = 156.
        // The next test uses rows that do reach it.
        EXPECT_LT(e.RankScore, 200);
        EXPECT_GE(e.HighestKill, 0);
        names.insert(e.Name);
    }
    for (const RankItemData& e : league.TotalPlayerData) {
        EXPECT_EQ(e.CurrRank, 5);
        // Three gains of 30..79 on a start of 2000..2599 give 2090..2836.
        EXPECT_GE(e.RankScore, 2000 + 3 * 30);
        EXPECT_LT(e.RankScore, 2600 + 3 * 80);
        names.insert(e.Name);
    }
    EXPECT_EQ(names.size(), 30u) << "every opponent draws a name of its own";
    // No save was asked for, so making the season must have stored it.
    EXPECT_EQ(Stored().SameRankData.size(), 20u);
}

// Two rows are enough here: row 1 fills the list of the player's rank and row 5 the overall list.
TEST_F(RankServiceTest, OpponentsAboveTheRankBoundAreSetJustBelowIt) {
    // Start 100..199 plus five gains of 10..19 on the 20th: 150..294; above 150 becomes 121..147.
    AddRankRows({{1, 0, 150, 100, 200, 10, 20, 0, ""}, {5, 2000, 999999, 2000, 2600, 30, 80, 0, ""}});
    // The second half-month begins on the 16th, so the 20th is its day 5 (20 - 15), hence five
    // gains.
    SetNow(At(2026, 12, 20, 9));
    for (const RankItemData& e : League().GetRankData().SameRankData) {
        // Only scores above the bound are moved, so an exact 150 stays. The highest draw, 199 + 5
        // * 19 = 294, ends up in 121..147 like the others above 150.
        EXPECT_TRUE(e.RankScore == 150 || (e.RankScore >= 121 && e.RankScore <= 147)) << e.RankScore;
        EXPECT_GE(e.HighestKill, 0);
    }
}

TEST_F(RankServiceTest, OpponentsGainOncePerCalendarDayAndTheStampMovesByWholeDays) {
    struct Case {
        const char* name;
        std::int64_t later;  // from 23:00 on the 3rd
        int days;
    };
    // The count follows calendar dates, not elapsed hours. From 23:00, half an hour leads to 23:30
    // on the same day, while two hours lead to 01:00 on the 4th and already make one day.
    const Case cases[] = {
        {"later the same evening", kHour / 2, 0},
        {"two hours later, past midnight", 2 * kHour, 1},
        {"three days later", 3 * kDay + kHour / 2, 3},
    };
    AddRankRows(kGameRows);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset also clears the component pointers, so they are set again before the service
        // is used. The tables and their rows belong to the fixture and stay.
        GameEntryBase::ResetProcessState();
        GameEntryBase::Setting = &m_Settings;
        GameEntryBase::DataTable = &m_Tables;
        GameEntryBase::Event = &m_Events;
        // Without this the next case would load the league saved by the one before instead of
        // starting a new one.
        m_Settings.RemoveAllSettings();
        SetNow(At(2026, 12, 3, 23));
        // A copy, because the refresh changes the league in place and the old scores are needed
        // for comparison.
        const RankData before = League().GetRankData();
        m_Clock.Advance(c.later);
        League().CheckRefreshData();
        const RankData after = Stored();
        // The stamp moves on from its own old value in steps of 24 hours and is not set to the
        // clock. In the two-hour case it still gains a whole day.
        EXPECT_EQ(after.RefreshRankDataTime, before.RefreshRankDataTime + c.days * kDay);
        ASSERT_EQ(after.TotalPlayerData.size(), before.TotalPlayerData.size());
        // The overall list shows the plain gains, because row 5's bound of 999999 is far out of
        // reach and nobody is promoted or capped. Three days give 90..237.
        for (std::size_t i = 0; i < after.TotalPlayerData.size(); ++i) {
            const int gain = after.TotalPlayerData[i].RankScore - before.TotalPlayerData[i].RankScore;
            EXPECT_GE(gain, c.days * 30);
            EXPECT_LE(gain, c.days * 79);
        }
        // A second visit the same day changes nothing.
        League().CheckRefreshData();
        EXPECT_EQ(Stored().TotalPlayerData[0].RankScore, after.TotalPlayerData[0].RankScore);
    }
}

TEST_F(RankServiceTest, PromotedOpponentsAreReplacedJustBelowTheLowestLeft) {
    AddRankRows(kGameRows);
    SetNow(At(2026, 12, 3, 12));
    RankData& league = League().GetRankData();
    // A gain of 5..19 takes these to 105..119, well below the bound, so just the three raised on
    // the next line leave the rank.
    for (RankItemData& e : league.SameRankData) e.RankScore = 100;
    for (int i : {2, 7, 11}) league.SameRankData[i].RankScore = 195;  // any gain of 5..19 crosses 200
    const std::string promoted = league.SameRankData[7].Name;
    m_Clock.Advance(kDay);
    League().CheckRefreshData();
    const RankData after = Stored();
    ASSERT_EQ(after.SameRankData.size(), 20u);
    int lowest = 200;
    // The 17 who stay close up to the front of the list, and the three newcomers follow at indexes
    // 17 to 19.
    for (std::size_t i = 0; i < 17; ++i) {
        EXPECT_NE(after.SameRankData[i].Name, promoted);
        EXPECT_LT(after.SameRankData[i].RankScore, 200);
        lowest = std::min(lowest, after.SameRankData[i].RankScore);
    }
    for (std::size_t i = 17; i < 20; ++i) {
        // Newcomers start in the 20 points below the lowest score left: if that is 106, they get
        // 86..105.
        EXPECT_GE(after.SameRankData[i].RankScore, lowest - 20);
        EXPECT_LT(after.SameRankData[i].RankScore, lowest);
        EXPECT_EQ(after.SameRankData[i].CurrRank, 1);
    }
}

TEST_F(RankServiceTest, AtTheTopRankTheTableIsTheOverallListAndDailyGainsLeaveTheSameRankListAlone) {
    AddRankRows(kGameRows);
    SetNow(At(2026, 12, 3, 12));
    // One change takes the player from 0 past 2000, straight from rank 1 to rank 5.
    League().ChangeScore(4, 2500);
    ASSERT_EQ(League().GetRankData().PlayerData.CurrRank, 5);
    const std::vector<RankItemData> sameBefore = League().GetRankData().SameRankData;
    m_Clock.Advance(kDay);
    League().CheckRefreshData();
    ASSERT_EQ(Stored().SameRankData.size(), sameBefore.size());
    for (std::size_t i = 0; i < sameBefore.size(); ++i)
        EXPECT_EQ(Stored().SameRankData[i].RankScore, sameBefore[i].RankScore);
    const std::vector<RankItemData> table = League().GetSameRankData();
    // At rank 5 the table holds the ten overall opponents and the player, from the highest score
    // down.
    ASSERT_EQ(table.size(), 11u);
    for (std::size_t i = 1; i < table.size(); ++i) EXPECT_GE(table[i - 1].RankScore, table[i].RankScore);
    EXPECT_LE(League().GetTotalRankData().size(), 10u);
}

TEST_F(RankServiceTest, ARankFirstReachedPaysItsRewardOncePerSeason) {
    AddRankRows(kGameRows);
    SetNow(At(2026, 12, 3, 12));
    PropService& goods = PropService::Instance();
    // The count beforehand serves as the base, so the checks measure just what the league pays.
    const int coins = goods.GetCount(kCoins);
    League().ChangeScore(7, 520);  // past level 2's bound of 500: rank 3
    const RankData& league = League().GetRankData();
    EXPECT_EQ(league.PlayerData.CurrRank, 3);
    EXPECT_EQ(league.PlayerData.CurrHighestRank, 3);
    EXPECT_EQ(league.PlayerData.HighestKill, 7);
    // Rank 2 is jumped over and its 300 coins are not paid; just the 500 of the rank reached
    // arrive.
    EXPECT_EQ(goods.GetCount(kCoins), coins + 500);
    ASSERT_EQ(league.SameRankData.size(), 20u);
    for (const RankItemData& e : league.SameRankData) EXPECT_EQ(e.CurrRank, 3);
    // 520 - 100 = 420 lies below row 3's start of 500. The next change brings the score back to
    // 520.
    League().ChangeScore(2, -100);  // back to rank 2
    EXPECT_EQ(league.PlayerData.CurrRank, 2);
    League().ChangeScore(1, 100);  // rank 3 again: already paid this season
    EXPECT_EQ(league.PlayerData.CurrRank, 3);
    // The later battles had 2 and 1 kills; the best of 7 stays.
    EXPECT_EQ(league.PlayerData.HighestKill, 7);
    EXPECT_EQ(goods.GetCount(kCoins), coins + 500);
    EXPECT_EQ(Stored().PlayerData.RankScore, 520);
}

TEST_F(RankServiceTest, SeasonsAreHalfMonthsToldApartByYearToo) {
    struct Case {
        std::int64_t start, check;
        bool over;
    };
    // Midnight on 16 December in UTC+8 is still the 15th in UTC, so the second case holds only if
    // the season follows the UTC+8 date. The last case would fail with an index built from month
    // and half alone.
    const Case cases[] = {
        {At(2026, 11, 20, 12), At(2026, 12, 1, 0, 1), true},
        {At(2026, 12, 5, 12), At(2026, 12, 16, 0, 0), true},
        {At(2026, 12, 16, 0), At(2026, 12, 28, 23), false},
        {At(2026, 12, 1, 0), At(2026, 12, 15, 23, 59), false},
        {At(2025, 12, 3, 12), At(2026, 12, 3, 12), true},  // one year on, same month and day
    };
    for (const Case& c : cases) {
        const bool over = RankService::SeasonIndex(QKTimeUtils::GetDateTimeM(c.start)) !=
                          RankService::SeasonIndex(QKTimeUtils::GetDateTimeM(c.check));
        EXPECT_EQ(over, c.over) << QKTimeUtils::FormatDateTime(QKTimeUtils::GetDateTimeM(c.check));
    }
    // Without the network time no season ends.
    AddRankRows(kGameRows);
    SetNow(At(2026, 11, 20, 12));
    League().Init();
    // This date lies well past the end of the November season, so the refusal comes from the
    // missing network time and not from the date.
    SetNow(At(2027, 1, 2, 12));
    EXPECT_FALSE(League().CheckRankReward());
}

TEST_F(RankServiceTest, TheSeasonRewardSkinCyclesOverRowThreesListFromTheSecondEntry) {
    AddRankRows(kGameRows);
    SetNow(At(2026, 12, 3, 12));
    RankData& league = League().GetRankData();
    league.PlayerData.CurrRank = 3;
    // The entry used is the season number modulo the list's length of 3, counted from 0. Season 1
    // takes entry 1 (23), season 2 entry 2 (24), season 3 entry 0 (21), and season 4 is back at
    // 23.
    const int expected[] = {24, 21, 23, 24};  // seasons 2, 3, 4, 5 after season 1
    league.ClearRankDataNum = 1;
    EXPECT_EQ(League().GetRankRewardSkinId(), 23);
    for (int season = 2; season <= 5; ++season) {
        league.ClearRankDataNum = season;
        EXPECT_EQ(League().GetRankRewardSkinId(), expected[season - 2]) << "season " << season;
    }
    league.PlayerData.CurrRank = 2;
    // Row 3 still has its list, but a player at rank 2 gets -1, no skin.
    EXPECT_EQ(League().GetRankRewardSkinId(), -1);
}

TEST_F(RankServiceTest, DaysLeftCountOnTheGameClocksDate) {
    struct Case {
        std::int64_t now;
        int daysLeft;
    };
    // The expected values are the whole days until the half-month ends, but at least 1. From noon
    // on the 10th to midnight after the 15th is 5.5 days, so 5; from noon on the 15th it is half a
    // day, shown as 1. Noon on 16 February 2027 leaves 12.5 days, so 12.
    const Case cases[] = {
        {At(2026, 12, 10, 12), 5},  {At(2026, 12, 15, 12), 1}, {At(2026, 12, 16, 12), 15},
        {At(2026, 12, 31, 12), 1},  {At(2026, 12, 1, 0), 15},  {At(2027, 2, 16, 12), 12},
    };
    for (const Case& c : cases) {
        SetNow(c.now);
        EXPECT_EQ(League().GetDaysLeft(), c.daysLeft) << QKTimeUtils::FormatDateTime(QKTimeUtils::CurrentNetTime());
    }
    EXPECT_EQ(RankService::GetMonthDays(2028, 2), 29);
    EXPECT_EQ(RankService::GetMonthDays(2027, 2), 28);
}

TEST_F(RankServiceTest, ARankTableWithoutItsTopRowStillStartsALeague) {
    // The first four rows only; the overall list is drawn from the fifth and has to stay empty.
    AddRankRows({kGameRows.begin(), kGameRows.begin() + 4});
    SetNow(At(2026, 12, 3, 12));
    const RankData& league = League().GetRankData();
    EXPECT_EQ(league.SameRankData.size(), 20u);
    EXPECT_TRUE(league.TotalPlayerData.empty());
    const std::vector<std::string> errors = m_Log.Errors();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [](const std::string& line) {
        return line.find("RankInfo lacks the row of rank level 5") != std::string::npos;
    }));
    m_Clock.Advance(kDay);
    League().CheckRefreshData();
    // 3000 would be enough for rank 5, but without that row the player stops at rank 4. The
    // refresh just before must also cope with the empty overall list.
    League().ChangeScore(0, 3000);
    EXPECT_EQ(League().GetRankData().PlayerData.CurrRank, 4);
    EXPECT_EQ(League().GetAIType(5), (std::vector<int>{5, 4}));
}

}  // namespace
}  // namespace qk::main
