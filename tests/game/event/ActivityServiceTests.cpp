// The event service: the window's bounds and parsing, progress looked up by the running event (never
// for event 0), the saved JSON shape, boxes opening once, the duck ad's reward and the sign-in days.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/data/ConstantDataKey.h"
#include "game/data/DataTableExtension.h"
#include "game/data/tables/QKActivityInfo.h"
#include "game/data/tables/QKActivitySignInInfo.h"
#include "framework/core/Singleton.h"
#include "game/event/ActivityService.h"
#include "game/progression/PropService.h"
#include "game/progression/RedDotDao.h"
#include "game/wardrobe/SkinService.h"
#include "tests/game/progression/ProgressionTestWorld.h"
#include "tests/support/FakeClock.h"

namespace qk::main {
namespace {

// 2024-01-10 02:00:00 UTC = 10:00:00 at UTC+8.
constexpr std::int64_t kNow = 1'704'852'000;
// Window bounds are counted in seconds while the clock runs in milliseconds, hence the factor of
// 1000 wherever a bound is turned into a clock time.
constexpr std::int64_t kDay = 86'400;
constexpr int kDucks = ActivityService::EventCurrency;

// The progression services' registered components, with the event's two tables.
class ActivityServiceTest : public testing::ProgressionTest {
protected:
    // The base set-up comes first, and both row types are registered before their tables are
    // created. A failed ASSERT here also keeps the test body from running, so no test meets the
    // null table pointers.
    void SetUp() override {
        ProgressionTest::SetUp();
        ASSERT_TRUE(DataTableExtension::RegisterDataRowType(m_Tables, "QK.Main.QKActivityInfo"));
        ASSERT_TRUE(DataTableExtension::RegisterDataRowType(m_Tables, "QK.Main.QKActivitySignInInfo"));
        m_Boxes = m_Tables.CreateDataTable<QKActivityInfo>();
        m_Days = m_Tables.CreateDataTable<QKActivitySignInInfo>();
    }

    static ActivityService& Service() { return ActivityService::Instance(); }
    // Builds the window as JSON text, so each test goes through the service's own parsing. A
    // second call replaces the window held before. The default type 0 has no sign-in; the tests
    // that need sign-in pass 2.
    static void Window(int id, std::int64_t start, std::int64_t finish, int type = 0) {
        Service().InitActivityData("{\"ActivityId\":" + std::to_string(id) + ",\"StartTime\":" + std::to_string(start) +
                                   ",\"FinishTime\":" + std::to_string(finish) +
                                   ",\"ActivityType\":" + std::to_string(type) + "}");
    }
    // Writes one tab-separated row whose id is BoxRowBase plus the box number. The reward is
    // inserted as it stands, so it has to be a JSON list without tabs. The order of the columns
    // must match the row type's parser.
    void AddBox(int box, const std::string& reward, int skin, int ducks) {
        AddRow(*m_Boxes, "\t" + std::to_string(ActivityService::BoxRowBase + box) + "\tbox\t" + reward + "\t" +
                             std::to_string(skin) + "\t0\t0\t" + std::to_string(ducks) + "\t1");
    }
    // The row id and the day number are separate: sort is the day's place in the event, and
    // activityId ties the row to one event.
    void AddDay(int id, int activityId, int sort) {
        AddRow(*m_Days, "\t" + std::to_string(id) + "\tday\tCommon/icon\t11001\t100\t" + std::to_string(activityId) +
                            "\t" + std::to_string(sort));
    }
    void SetDucks(int count) { PropService::Instance().ResetProp(kDucks, count); }
    // The manual clock moves by a difference, so this turns an absolute time into a step. The step
    // may be negative: the first window case goes back 1 ms from the starting time.
    void SetClock(std::int64_t millis) { m_Clock.Advance(millis - m_Clock.Now()); }

    support::ManualClock m_Clock{kNow * 1000};

private:
    appfw::DataTable<QKActivityInfo>* m_Boxes = nullptr;
    appfw::DataTable<QKActivitySignInInfo>* m_Days = nullptr;
};

// The window is half open, with its start included and its finish excluded. One millisecond before
// the start gives 0, the start itself gives 112, and the finish second gives 0 again.
TEST_F(ActivityServiceTest, TheEventRunsFromItsStartSecondUntilBeforeItsFinishSecond) {
    Window(112, kNow, kNow + kDay);
    const struct {
        std::int64_t millis;
        int id;
    } cases[] = {
        {kNow * 1000 - 1, 0},
        {kNow * 1000, 112},
        {(kNow + kDay) * 1000 - 1, 112},  // 999 ms into the last second: still that second
        {(kNow + kDay) * 1000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.millis);
        SetClock(c.millis);
        EXPECT_EQ(Service().GetShowActivityId(), c.id);
        // The member must agree with the value just returned, also when the last case takes it
        // back to 0.
        EXPECT_EQ(Service().ActivityId, c.id);
    }
}

TEST_F(ActivityServiceTest, AWindowThatDoesNotReadLeavesTheHeldOneAndNullRemovesIt) {
    Window(111, kNow - 10, kNow + 10);
    // Each text breaks a different rule: not JSON, not an object, an id given as a string, an id
    // of 0, and a start that is not before its finish (5 and 5).
    const char* rejected[] = {
        "not json",
        "[1,2]",
        R"({"ActivityId":"112","StartTime":1,"FinishTime":2})",
        R"({"ActivityId":0,"StartTime":1,"FinishTime":2})",
        R"({"ActivityId":112,"StartTime":5,"FinishTime":5})",
    };
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        // The log grows over the loop, so the count is taken again for each text. Every refusal
        // must add exactly one error and leave event 111 running.
        const std::size_t errors = m_Log.Errors().size();
        Service().InitActivityData(text);
        EXPECT_EQ(m_Log.Errors().size(), errors + 1);
        EXPECT_EQ(Service().GetShowActivityId(), 111);
    }
    Service().InitActivityData(R"({"ActivityId":112,"StartTime":1,"FinishTime":4102444800,"Extra":true})");
    EXPECT_EQ(Service().GetShowActivityId(), 112) << "a later window replaces, other members ignored";
    // The text null is a valid answer meaning that there is no event. It drops the held window,
    // unlike the texts above.
    Service().InitActivityData("null");
    EXPECT_EQ(Service().ActivityData(), nullptr);
    EXPECT_EQ(Service().GetShowActivityId(), 0);
}

TEST_F(ActivityServiceTest, ProgressFollowsTheRunningEventAndNothingIsKeptForNoEvent) {
    // Read before any window is known: nothing is made or saved for event 0.
    Service().AddPlayTemplateGameNums();
    // With no event running, neither this call nor the one before it may create the settings key.
    // The progress can still be read, but it is a record with id 0 and no box opened.
    Service().ActivityGetBoxReward(1);
    EXPECT_EQ(Service().ActivityTemplateData().mActivityId, 0);
    EXPECT_FALSE(Service().ActivityTemplateData().GetBox1Reward);
    EXPECT_FALSE(m_Settings.HasSetting(Constant::DataKey::ActivityData));

    Window(111, kNow - 10, kNow + 10);
    Service().AddPlayTemplateGameNums();
    EXPECT_EQ(Service().ActivityTemplateData().mActivityId, 111);
    EXPECT_EQ(Service().ActivityTemplateData().PlayGames, 1);

    // Both windows cover the present, so only the id changes. Event 112 starts with 0 games
    // instead of taking over the one counted for 111.
    Window(112, kNow - 10, kNow + 10);
    EXPECT_EQ(Service().ActivityTemplateData().mActivityId, 112) << "a new event binds its own record";
    EXPECT_EQ(Service().ActivityTemplateData().PlayGames, 0);
    Service().ActivityGetBoxReward(2);
    // The search for 0 includes its quotes, so it finds a key for event 0 but not plain numbers
    // such as a PlayGames of 0.
    const std::string saved = Stored(Constant::DataKey::ActivityData);
    EXPECT_NE(saved.find("\"111\":{"), std::string::npos) << "the earlier event's progress stays: " << saved;
    EXPECT_NE(saved.find("\"112\":{"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("\"0\""), std::string::npos) << saved;
}

TEST_F(ActivityServiceTest, SavedProgressAndSignInKeepTheirStoredShape) {
    // The text is compared whole after saving, so the order of the members and their spelling,
    // ActivtyShowAdNums included, are part of the save format. Renaming or reordering one fails
    // here.
    const std::string progress =
        R"({"111":{"BuyOrdinaryVip":true,"BuySeniorVip":false,"mActivityId":111,"GetBox1Reward":true,)"
        R"("GetBox2Reward":false,"GetBox3Reward":false,"GetBox4Reward":false,"GetBox5Reward":false,)"
        R"("ClickAdBtnTime":"10/31/2023 21:05:09","PlayGames":4,"ActivtyShowAdNums":2,"ActivtyCountingShowAdNums":1},)"
        R"("112":{"BuyOrdinaryVip":false,"BuySeniorVip":false,"mActivityId":112,"GetBox1Reward":false,)"
        R"("GetBox2Reward":false,"GetBox3Reward":false,"GetBox4Reward":false,"GetBox5Reward":false,)"
        R"("ClickAdBtnTime":"01/10/2024 09:00:00","PlayGames":0,"ActivtyShowAdNums":0,"ActivtyCountingShowAdNums":0}})";
    // The received ids stand as 2, 1 on purpose: saving must keep their order and not sort them.
    const std::string signIn = R"({"112":{"mActivityId":112,"mReceivedRewardId":[2,1],"OrdinarySignInNums":1,"AdSignInNums":1}})";
    m_Settings.SetString(Constant::DataKey::ActivityData, progress);
    m_Settings.SetString(Constant::DataKey::ActivitySignInData, signIn);
    Window(112, kNow - kDay, kNow + kDay, 2);

    // The stored time is read on the UTC+8 clock, where the test's present is 10:00.
    EXPECT_TRUE(Service().CanWatchDuckAd()) << "09:00 lies before 10:00";
    // Nothing is changed between loading and saving, so both texts must come back character for
    // character.
    Service().SaveActivityData();
    Service().SaveActivitySignInData();
    EXPECT_EQ(Stored(Constant::DataKey::ActivityData), progress);
    EXPECT_EQ(Stored(Constant::DataKey::ActivitySignInData), signIn);
    // The message after the check is evaluated only when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(m_Log.Errors().empty()) << m_Log.Errors().front();

}

TEST_F(ActivityServiceTest, AnUnreadableProgressTextIsKeptAsideAndProgressStartsAfresh) {
    // The date is not in the month/day/year form with a time that the saves use, so one bad member
    // makes the whole text unreadable. The text is then kept under the same key with .corrupt
    // added.
    m_Settings.SetString(Constant::DataKey::ActivityData, R"({"112":{"ClickAdBtnTime":"2024-01-10"}})");
    Window(112, kNow - kDay, kNow + kDay);
    EXPECT_EQ(Service().ActivityTemplateData().PlayGames, 0);
    EXPECT_TRUE(m_Settings.HasSetting(std::string(Constant::DataKey::ActivityData) + ".corrupt"));
    // Passes as soon as either list holds an entry, so the test does not fix the level of the
    // message.
    EXPECT_FALSE(m_Log.Errors().empty() && m_Log.Warnings().empty()) << "logged";
}

TEST_F(ActivityServiceTest, ABoxOpensOnceWithEnoughDucksGrantingItsGoodsTwiceAndItsSkin) {
    // Box 1 needs 2000 ducks and gives 200 of item 11001, one of item 11007 and skin 115. Goods
    // are granted twice over, so 400 and 2 are expected below. Skin 0 on box 2 stands for no skin.
    AddBox(1, R"([{"gid":11001,"nums":200},{"gid":11007,"nums":1}])", 115, 2000);
    AddBox(2, "[]", 0, 5000);
    Window(112, kNow - 10, kNow + kDay);
    SetDucks(1999);
    // The state is worked out from the count passed in, while HasBoxReward and OpenBoxReward take
    // none. The owned ducks are therefore set to the same number first.
    EXPECT_EQ(Service().GetBoxState(1, 1999), ActivityBoxState::Locked);
    EXPECT_FALSE(Service().HasBoxReward());
    EXPECT_FALSE(Service().OpenBoxReward(1)) << "one duck short";

    SetDucks(2000);
    EXPECT_EQ(Service().GetBoxState(1, 2000), ActivityBoxState::Openable);
    EXPECT_TRUE(Service().HasBoxReward());
    // The badge is refreshed by hand before each check. It shows 1 while box 1 can be opened and 0
    // once it has been.
    Service().RefreshActivityRedDot();
    EXPECT_EQ(RedDotDao::Instance().GetRedDotNum(RedDotDao::ActivityBtnBadge), 1);

    const int coins = PropService::Instance().GetCount(PropService::Coins);
    const std::optional<ActivityBoxGrant> grant = Service().OpenBoxReward(1);
    ASSERT_TRUE(grant);
    ASSERT_EQ(grant->Goods.size(), 2u);
    EXPECT_EQ(grant->Goods[0].nums, 400);
    EXPECT_EQ(grant->SkinId, 115);
    EXPECT_EQ(PropService::Instance().GetCount(PropService::Coins), coins + 400);
    EXPECT_EQ(PropService::Instance().GetCount(11007), 2);
    EXPECT_EQ(PropService::Instance().GetCount(kDucks), 2000) << "ducks are not spent";
    EXPECT_TRUE(SkinService::Instance().HasSkinById(115));
    EXPECT_EQ(Service().GetBoxState(1, 2000), ActivityBoxState::Opened);

    EXPECT_FALSE(Service().OpenBoxReward(1)) << "a second press grants nothing";
    EXPECT_EQ(PropService::Instance().GetCount(PropService::Coins), coins + 400);
    Service().RefreshActivityRedDot();
    EXPECT_EQ(RedDotDao::Instance().GetRedDotNum(RedDotDao::ActivityBtnBadge), 0);

    // With 30000 ducks, more than either listed box needs, the refusal of box 3 can only come from
    // its missing row.
    SetDucks(30000);
    EXPECT_FALSE(Service().OpenBoxReward(3)) << "no row";
    EXPECT_FALSE(Service().ActivityTemplateData().GetBox3Reward) << "a missing row leaves the box closed";
    // One error for the whole test so far, from the missing row. Too few ducks and a repeated
    // press are ordinary refusals and log nothing.
    EXPECT_EQ(m_Log.Errors().size(), 1u);
    EXPECT_TRUE(Service().OpenBoxReward(2)) << "a box without goods or skin still opens";

    SetClock((kNow + kDay) * 1000);
    Service().RefreshActivityRedDot();
    EXPECT_EQ(RedDotDao::Instance().GetRedDotNum(RedDotDao::ActivityBtnBadge), 0) << "kept after the event";
    EXPECT_FALSE(Service().OpenBoxReward(2));
}

TEST_F(ActivityServiceTest, DucksAndOpenedBoxesSurviveARestart) {
    AddBox(1, R"([{"gid":11001,"nums":10}])", 0, 2000);
    Window(112, kNow - 10, kNow + kDay);
    PropService::Instance().AddProp(kDucks, 3000);
    ASSERT_TRUE(Service().OpenBoxReward(1));
    Service().AddPlayTemplateGameNums();

    // Dropping the singletons clears what they hold in memory, while the fixture's settings stay.
    // What is read afterwards comes from the saved text, and the props need Init again.
    SingletonRegistry::DestroyAll();  // a new run on the same saved settings
    PropService::Instance().Init();
    EXPECT_EQ(Service().GetShowActivityId(), 0) << "the window is not saved";
    Window(112, kNow - 10, kNow + kDay);
    EXPECT_EQ(PropService::Instance().GetCount(kDucks), 3000);
    EXPECT_TRUE(Service().ActivityTemplateData().GetBox1Reward);
    EXPECT_EQ(Service().ActivityTemplateData().PlayGames, 1);
    // The 3000 ducks would still be enough for the box, so it is the saved opened flag that
    // refuses it.
    EXPECT_FALSE(Service().OpenBoxReward(1));
}

TEST_F(ActivityServiceTest, TheDuckAdPaysOnceAndReturnsStrictlyAfterSixHours) {
    Window(112, kNow - 10, kNow + kDay);
    Service().ActivityTemplateData();  // a new record: the ad is available from its creation on
    // The ad needs a time strictly later than the one in the record, so the clock moves on by 1 ms
    // first.
    SetClock(kNow * 1000 + 1);
    EXPECT_TRUE(Service().ClaimDuckAdReward());
    EXPECT_EQ(PropService::Instance().GetCount(kDucks), 1000);
    // The claim was made at 10:00:00.001, so the next one is due after 16:00:00.001; the text form
    // drops the millisecond. That is why 16:00:00 exactly is refused below and 2 ms later is
    // accepted.
    EXPECT_EQ(ActivityDateTime::Format(Service().ActivityTemplateData().ClickAdBtnTime.Value), "01/10/2024 16:00:00");
    EXPECT_EQ(Service().ActivityTemplateData().ActivtyShowAdNums, 1);
    EXPECT_FALSE(Service().ClaimDuckAdReward()) << "a late second answer";
    SetClock((kNow + 6 * 3600) * 1000);
    EXPECT_FALSE(Service().CanWatchDuckAd()) << "at 16:00:00 exactly";
    SetClock((kNow + 6 * 3600) * 1000 + 2);
    EXPECT_TRUE(Service().CanWatchDuckAd());
    EXPECT_EQ(PropService::Instance().GetCount(kDucks), 1000);
}

TEST_F(ActivityServiceTest, SignInDaysFollowTodayAndADayCountsOnce) {
    // The window starts at 00:00 UTC+8 two days ago; days 1 to 9.
    const std::int64_t start = kNow - 10 * 3600 - 2 * kDay;
    for (int sort = 1; sort <= 9; ++sort) AddDay(sort, 112, sort);
    // This row has day number 1 but belongs to event 110, so it must not appear among the days of
    // event 112.
    AddDay(20, 110, 1);
    Window(112, start, start + 14 * kDay);
    EXPECT_FALSE(Service().HasSignInActivity()) << "a kind without sign-in";
    EXPECT_EQ(Service().ActivitySignInData(), nullptr);

    Window(112, start, start + 14 * kDay, 2);
    ASSERT_TRUE(Service().HasSignInActivity());
    // Day 1 is signed twice, first with 1 and then with 2. Only the first counts, as an ordinary
    // signing, and the ad count stays at 0.
    Service().GetRewardById(1, 1);
    Service().GetRewardById(1, 2);
    // The start is 2 days and 10 hours back, which makes today day 3. Day 1 was signed above, day
    // 2 was not, and day 4 is still to come.
    const int expected[] = {SignInRewardData::Signed, SignInRewardData::Missed, SignInRewardData::Today,
                            SignInRewardData::Later};
    for (int pos = 1; pos <= 4; ++pos) {
        ASSERT_NE(Service().GetDataById(pos), nullptr);
        EXPECT_EQ(Service().GetDataById(pos)->Status, expected[pos - 1]) << pos;
    }
    // The title is the day's own date at UTC+8, month before day: two days after the start on 8
    // January.
    EXPECT_EQ(Service().GetDataById(3)->mTitleTip, "1.10");
    EXPECT_EQ(RedDotDao::Instance().GetRedDotNum(1010), 2);
    EXPECT_EQ(Service().ActivitySignInData()->OrdinarySignInNums, 1);
    EXPECT_EQ(Service().ActivitySignInData()->AdSignInNums, 0) << "the second signing of day 1 counts nothing";

    SetClock((kNow + kDay) * 1000);  // the next day: day 3 was missed, day 4 is today
    // No other call comes between the clock change and this read, so the status has to follow the
    // clock by itself.
    EXPECT_EQ(Service().GetDataById(3)->Status, SignInRewardData::Missed);
    EXPECT_EQ(Service().GetDataById(4)->Status, SignInRewardData::Today);

    SetClock((start + 7 * kDay) * 1000);
    Service().HasSignInActivity();
    EXPECT_EQ(Service().GetDataById(1)->mSortId, 1) << "exactly 7 days";
    // One second past the seven days the list turns to its next page. The argument of GetDataById
    // is a place on that page, so place 1 is now day 8, place 2 is day 9, and place 3 is empty.
    SetClock((start + 7 * kDay) * 1000 + 1000);
    Service().HasSignInActivity();
    EXPECT_EQ(Service().GetDataById(1)->mSortId, 8);
    EXPECT_EQ(Service().GetDataById(3), nullptr) << "no day 10";
}

}  // namespace
}  // namespace qk::main
