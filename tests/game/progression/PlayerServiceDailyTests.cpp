// The player record's daily and timed counters on a clock the tests set, under two process time zones:
// the sign-in, the daily free gift, the wheel and slots regain times, the survival plays' daily refill,
// and the "first_open" event sent for a new player only.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "framework/core/QKTimeUtils.h"
#include "game/progression/PropService.h"
#include "game/progression/QKPlayerDataManager.h"
#include "tests/game/progression/PlayerServiceTestSupport.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TimeZoneGuard.h"

namespace qk::main {
namespace {

// Milliseconds, the unit of the clock's stamps; an hour is 3,600,000 of them.
constexpr std::int64_t kMinute = 60'000;
constexpr std::int64_t kHour = 60 * kMinute;

// The stamp of a UTC+8 wall-clock time.
std::int64_t At(int year, unsigned month, unsigned day, int hour, int minute) {
    using namespace std::chrono;
    // The slashes build a calendar date, and sys_days turns it into a count of UTC days since
    // 1970, which does not depend on the process time zone.
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    // UTC+8 runs eight hours ahead, so the hours are taken back by 8. The result may fall on the
    // day before: 00:01 on the 19th gives minus 7 hours 59 minutes from midnight, which is 16:01
    // UTC on the 18th.
    return duration_cast<milliseconds>(date.time_since_epoch()).count() + (hour - 8) * kHour + minute * kMinute;
}

// Puts the player service on a clock that moves only when a test moves it. It starts at noon
// UTC+8, with room on both sides before the day changes.
class PlayerServiceDailyTest : public testing::PlayerServiceTest {
protected:
    // The clock takes a step and not a target, so the gap to the wanted stamp is passed. The step
    // is negative when a loop over the zones goes back from the 19th to the 18th.
    void SetNow(std::int64_t stamp) { m_Clock.Advance(stamp - m_Clock.Now()); }

    support::ManualClock m_Clock{At(2026, 12, 18, 12, 0)};
};

TEST_F(PlayerServiceDailyTest, SignInCountsOneDayAndOneStatisticPerDayAndSaves) {
    LoadTable("PlayerDataInfo", "#\tId\tDesc\tDataType\tSaveType\tResetType\n#\tint\tcomment\tint\tint\tint\n"
                                "\t13\tsign-in days\t13\t1\t0\n");
    QKPlayerSystemData store;
    // Statistic 13 needs both its table row and this entry, which starts at 0, so the final 2
    // comes from the two accepted sign-ins.
    store.PlayerDatas.push_back({13, 0});
    QKPlayerDataManager::Instance().SetPlayerData(store);
    m_Player.InitData();
    EXPECT_TRUE(m_Player.SignIn());
    EXPECT_EQ(StoredUser().mSignInDay, 1);
    EXPECT_EQ(StoredUser().mSignInTime, m_Clock.Now());
    const std::int64_t first = m_Clock.Now();
    SetNow(At(2026, 12, 18, 23, 59));
    EXPECT_FALSE(m_Player.SignIn()) << "a second sign-in the same UTC+8 day";
    EXPECT_EQ(StoredUser().mSignInDay, 1);
    EXPECT_EQ(StoredUser().mSignInTime, first);
    // Only 12 hours and 1 minute after the first sign-in, but past midnight in UTC+8. A rule that
    // waited for 24 hours would refuse here, and so would one that counted UTC days, where it is
    // still the 18th.
    SetNow(At(2026, 12, 19, 0, 1));
    EXPECT_TRUE(m_Player.SignIn());
    EXPECT_EQ(StoredUser().mSignInDay, 2);
    EXPECT_EQ(StoredUser().mSignInTime, m_Clock.Now());
    EXPECT_EQ(m_Player.GetSignInDays(), 2);
    EXPECT_EQ(QKPlayerDataManager::Instance().GetDataById(13)->Value, 2);
}

TEST_F(PlayerServiceDailyTest, TheFreeGiftIsTakenOncePerUtcPlus8DayInEveryZone) {
    m_Player.InitData();
    for (const char* zone : support::kTimeZones) {
        SCOPED_TRACE(zone);
        const support::TimeZoneGuard inZone(zone);
        // Zero stands for a gift never taken. It clears the stamp the previous zone's round left
        // behind.
        m_Player.userData.mGetFreeGift = 0;
        SetNow(At(2026, 12, 18, 23, 58));
        // The answer tells whether today's gift has been taken already, so false means that it can
        // still be had.
        EXPECT_FALSE(m_Player.IsGetFreeGift());
        m_Player.GetFreeGift();
        const std::int64_t taken = m_Clock.Now();
        EXPECT_EQ(StoredUser().mGetFreeGift, taken);
        SetNow(At(2026, 12, 18, 23, 59));
        EXPECT_TRUE(m_Player.IsGetFreeGift());
        m_Player.GetFreeGift();
        EXPECT_EQ(StoredUser().mGetFreeGift, taken) << "a second take the same day stamps nothing";
        // Two minutes later by the clock, yet a new day in UTC+8. In UTC it is 16:01 on the 18th,
        // so the day must not be counted there.
        SetNow(At(2026, 12, 19, 0, 1));
        EXPECT_FALSE(m_Player.IsGetFreeGift()) << "a new day at midnight UTC+8";
        m_Player.GetFreeGift();
        EXPECT_EQ(StoredUser().mGetFreeGift, m_Clock.Now());
    }
}

TEST_F(PlayerServiceDailyTest, SpinsAndTicketsSetTheirRegainTimesOnlyWhenTheyShould) {
    m_Player.InitData();
    PropService& props = PropService::Instance();
    // Known counts to start from: no spins and one ticket, so that the changes below end at 1 and
    // 0.
    props.ResetProp(PlayerService::WheelSpinGoodsId, 0);
    props.ResetProp(PlayerService::SlotsTicketGoodsId, 1);
    const std::int64_t start = m_Clock.Now();

    m_Player.AddLuckWheelTimes(1);
    EXPECT_EQ(props.GetCount(PlayerService::WheelSpinGoodsId), 1);
    EXPECT_EQ(StoredUser().mLuckWheelNextFreeTime, start + PlayerService::RegainDelayMillis);
    // Moves time on, so that a spin that wrongly set the time again would give a value one hour
    // later than the one expected.
    m_Clock.Advance(kHour);
    m_Player.AddLuckWheelTimes(-1);  // a spin used: the free spin's time stays
    EXPECT_EQ(props.GetCount(PlayerService::WheelSpinGoodsId), 0);
    EXPECT_EQ(StoredUser().mLuckWheelNextFreeTime, start + PlayerService::RegainDelayMillis);

    // Tickets work the other way round from spins: here it is spending one that sets the regain
    // time, counted from the moment of the spend.
    m_Player.AddSlotsPlayTimes(-1);
    EXPECT_EQ(props.GetCount(PlayerService::SlotsTicketGoodsId), 0);
    const std::int64_t regain = m_Clock.Now() + PlayerService::RegainDelayMillis;
    EXPECT_EQ(StoredUser().slotsRegainTime, regain);
    m_Player.AddSlotsPlayTimes(0);
    EXPECT_EQ(StoredUser().slotsRegainTime, regain) << "no ticket spent: the regain time stays";
}

TEST_F(PlayerServiceDailyTest, SurvivalPlaysRefillOncePerNetworkDayInEveryZone) {
    m_Player.InitData();
    // Network time is set in whole seconds while the stamps are in milliseconds. The cases lie on
    // full minutes, so the division loses nothing.
    const auto setNetTime = [](std::int64_t stamp) { QKTimeUtils::SetNetTime(stamp / 1000); };
    const std::int64_t lastRefill = At(2026, 12, 18, 23, 50);
    // A refill raises the plays to 3 and does not add 3, as the case with two left shows. It needs
    // network time, a new UTC+8 day and fewer than 3 plays; the first case has the new day and
    // still gets nothing.
    const struct {
        const char* name;
        bool netTime;
        std::int64_t now;
        int plays;
        int playsAfter;
        bool refilled;
    } cases[] = {
        {"no network time", false, At(2026, 12, 19, 9, 0), 1, 1, false},
        {"the same day", true, At(2026, 12, 18, 23, 59), 0, 0, false},
        {"just after midnight", true, At(2026, 12, 19, 0, 1), 0, 3, true},
        {"two left, the next day", true, At(2026, 12, 19, 12, 0), 2, 3, true},
        {"all three left", true, At(2026, 12, 20, 12, 0), 3, 3, false},
    };
    for (const char* zone : support::kTimeZones) {
        const support::TimeZoneGuard inZone(zone);
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(zone) + ": " + c.name);
            SetNow(c.now);
            if (c.netTime) setNetTime(c.now);
            // The plays and the refresh time are written anew for each case, because a refill
            // changes both and would carry over into the next one.
            m_Player.userData.survivalGamePlayTimes = c.plays;
            m_Player.userData.survivalGameRefreshTime = lastRefill;
            m_Player.SurvivalPlayTimesRefresh();
            m_Player.SurvivalPlayTimesRefresh();  // a second check the same day changes nothing more
            EXPECT_EQ(m_Player.userData.survivalGamePlayTimes, c.playsAfter);
            // The stamp moves only with a refill. With all three plays left it stays at the old
            // time even though a later day has come.
            EXPECT_EQ(m_Player.userData.survivalGameRefreshTime, c.refilled ? c.now : lastRefill);
            if (c.refilled) {
                EXPECT_EQ(StoredUser().survivalGamePlayTimes, 3);
            }
            // Without this, the network time of the last case would still hold when the next zone
            // starts with the case that must have none.
            QKTimeUtils::CheckNowTime();  // back to the device clock
        }
    }
}

TEST_F(PlayerServiceDailyTest, FirstOpenIsSentForANewPlayerOnly) {
    SetCustomBool("ShowAllLog", true);
    LoadTable("EventInfo", "#\tId\tDesc\tEventName\tFirebase\tVatu\tPivra\n#\tint\tcomment\tstring\tbool\tbool\tbool\n"
                           "\t2\t\tfirst_open\tfalse\tfalse\tfalse\n");
    // Goes through the whole log on each call, so the second result of 1 means that no line was
    // added since the first.
    const auto sent = [this] {
        int count = 0;
        for (const std::string& line : m_Log.Messages(engine::LogType::Log))
            if (line.find("NewOnEventCount: first_open") != std::string::npos) ++count;
        return count;
    };
    m_Player.InitData();
    EXPECT_EQ(sent(), 1);
    // A second service on the same settings acts as the next start of the game: it finds the
    // record the first one saved and so does not take the player for a new one.
    PlayerService nextRun;
    nextRun.InitData();
    EXPECT_EQ(sent(), 1) << "the saved player is not new";
}

}  // namespace
}  // namespace qk::main
