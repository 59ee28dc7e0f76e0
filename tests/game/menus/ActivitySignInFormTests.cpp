// The event sign-in on its shipped template and rows: today selected and taken once, the tip area for
// each kind of day, a missed day re-signed by one video whatever the presses, and a window whose days
// are all past showing no selection.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "framework/core/QKTimeUtils.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKActivitySignInInfo.h"
#include "game/event/ActivityService.h"
#include "game/menus/ActivitySignInForm.h"
#include "game/menus/RewardForm.h"
#include "game/progression/PropService.h"
#include "tests/game/menus/HomeTestWorld.h"

namespace qk::main {
namespace {

using testing::HomeTestWorld;
// Seconds in a day. The window arithmetic below works in whole seconds, the unit in which
// StartTime and FinishTime are handed to the service.
constexpr std::int64_t kDay = 86400;
// The offset is added before a division by kDay and taken off afterwards, so that days change at
// UTC+8 midnight instead of UTC midnight.
constexpr std::int64_t kUtc8 = 8 * 3600;

class ActivitySignInFormTest : public ::testing::Test {
protected:
    void SetUp() override { m_World.WaitUntilLive(); }

    // A sign-in window of event 112 whose first day lies `daysAgo` UTC+8 dates back.
    void StartWindow(int daysAgo) {
        const std::int64_t now = QKTimeUtils::CurrentTimeMillis() / 1000;
        // Integer division drops the time of day. For now = 100000, adding 28800 gives 128800,
        // which holds one whole day, 86400; less 28800 that is 57600, or 16:00 UTC, the midnight
        // in UTC+8 that began the current date.
        const std::int64_t midnight = (now + kUtc8) / kDay * kDay - kUtc8;  // today's UTC+8 midnight
        // The extra second puts the start inside its date instead of on the boundary. With daysAgo
        // = 2 today is the third day of the window, since the start date itself counts as day 1.
        const std::int64_t start = midnight - daysAgo * kDay + 1;
        // The finish lies 20 days after now whatever daysAgo is, so the window is still running
        // even when its start is 15 dates back.
        ActivityService::Instance().InitActivityData("{\"ActivityId\":112,\"ActivityType\":2,\"StartTime\":" +
                                                     std::to_string(start) + ",\"FinishTime\":" +
                                                     std::to_string(now + 20 * kDay) + "}");
        m_World.Frames(2);
    }
    // Null when the form is not open, since a dynamic_cast of a null pointer gives null; tests
    // assert on the result before they use it.
    ActivitySignInForm* Form() const {
        return dynamic_cast<ActivitySignInForm*>(m_World.Form(UIFormId::ActivitySignInForm));
    }
    // Opens the form directly instead of through the home screen's button, for tests that are not
    // about that way in. The form is looked up after the world has settled.
    ActivitySignInForm* Open() {
        UIExtension::OpenUIForm(m_World.UI(), UIFormId::ActivitySignInForm, {});
        m_World.Settle();
        return Form();
    }
    // A node that is absent reads the same as a hidden one, and a node under an inactive parent
    // counts as hidden even if it is active itself.
    static bool Shown(const UGuiForm& form, const std::string& path) {
        const engine::Transform* node = form.transform().Find(path);
        return node && node->gameObject().ActiveInHierarchy();
    }
    // Which of the four tip parts show, as one string ("S" sign-in, "A" ad, "R" received, "L" lock).
    static std::string Tip(const UGuiForm& form) {
        std::string shown;
        // Letters are added in the fixed order S, A, R, L. Comparing the whole string therefore
        // also proves the other parts hidden: if the sign-in and ad buttons showed together the
        // result would be "SA", not "S".
        for (const auto& [key, name] : {std::pair{"S", "SignInButton"}, {"A", "AdButton"}, {"R", "Received"}, {"L", "Lock"}})
            if (Shown(form, std::string("Contain/TipNode/") + name)) shown += key;
        return shown;
    }
    // The number is a position on the form, not a sort id; the two differ once the form shows
    // later days. A failed ASSERT here leaves just this helper, and the calling test goes on.
    void PressDay(ActivitySignInForm& form, int day) {
        ASSERT_TRUE(HomeTestWorld::Press(form, "Contain/RewardNode/Item" + std::to_string(day)));
        m_World.Frames(1);
    }
    // Expected goods come from the loaded table, so the tests follow the shipped rewards instead
    // of repeating their numbers. A sort id without a row gives a value-initialised GoodsData.
    static GoodsData DayGoods(int sortId) {
        for (const QKActivitySignInInfo* row : GameTables::Rows<QKActivitySignInInfo>())
            if (row->ActivityId() == 112 && row->Sort() == sortId) return {row->PropId(), row->PropNum()};
        return {};
    }
    static int Count(int goods) { return PropService::Instance().GetCount(goods); }

    // googletest builds a new fixture object for each TEST_F, so each test starts with its own
    // world.
    HomeTestWorld m_World;
};

// Enters by the home screen's button, walks the selection over a future, a missed and the current
// day, then claims the current one twice and checks the grant, the saved record and the display.
TEST_F(ActivitySignInFormTest, TodayIsTakenOnceAndEachKindOfDayShowsItsTip) {
    StartWindow(2);  // days 1 and 2 missed, day 3 today
    ASSERT_TRUE(Shown(*m_World.Home(), "Contain/SignInBtn")) << "the home screen's door while the sign-in runs";
    ASSERT_TRUE(HomeTestWorld::Press(*m_World.Home(), "Contain/SignInBtn"));
    m_World.Settle();
    ActivitySignInForm* form = Form();
    ASSERT_NE(form, nullptr);
    // The selection can be empty, as the last test of this fixture shows, so it is asserted before
    // it is dereferenced.
    ASSERT_TRUE(form->SelectData());
    EXPECT_EQ(form->SelectData()->mSortId, 3);
    EXPECT_EQ(Tip(*form), "S");
    EXPECT_TRUE(Shown(*form, "Contain/RewardNode/Item3/Selected"));
    EXPECT_TRUE(Shown(*form, "Contain/RewardNode/Item1/Receive")) << "a missed day";

    // Day 5 lies two days ahead, so its tip is the lock; day 1 is past and offers the video.
    // Returning to day 3 must bring the sign-in button back, because the claim below needs it.
    PressDay(*form, 5);
    EXPECT_EQ(Tip(*form), "L");
    EXPECT_FALSE(Shown(*form, "Contain/RewardNode/Item3/Selected"));
    EXPECT_TRUE(Shown(*form, "Contain/RewardNode/Item5/Selected"));
    PressDay(*form, 1);
    EXPECT_EQ(Tip(*form), "A");
    PressDay(*form, 3);
    EXPECT_EQ(Tip(*form), "S");

    const GoodsData goods = DayGoods(3);
    // Taken before the press, so that the check measures a difference and does not depend on what
    // the player already owns.
    const int before = Count(goods.gid);
    ASSERT_TRUE(HomeTestWorld::Press(*form, "Contain/TipNode/SignInButton"));
    // Calls the handler itself, so the second press arrives even if the first has already hidden
    // the button.
    form->OnBtnSignInClick();  // a second press, as a double tap would
    m_World.Settle();
    EXPECT_EQ(Count(goods.gid), before + goods.nums) << "granted once, at the claim";
    const auto* reward = dynamic_cast<RewardForm*>(m_World.Form(UIFormId::RewardForm));
    ASSERT_NE(reward, nullptr);
    // ByCaller goes with goods that have already been counted: the amount above is complete while
    // the reward form is still open.
    EXPECT_EQ(reward->Data().mGrant, RewardGrant::ByCaller);
    const ActivitySignInData* saved = ActivityService::Instance().ActivitySignInData();
    ASSERT_NE(saved, nullptr);
    // Comparing the whole list checks two things at once: that day 3 was recorded, and that the
    // second press did not record it again.
    EXPECT_EQ(saved->mReceivedRewardId, std::vector<int>{3});
    EXPECT_EQ(saved->OrdinarySignInNums, 1);
    ASSERT_TRUE(form->SelectData());
    EXPECT_EQ(form->SelectData()->mSortId, 3) << "the selection stays on the day just taken";
    EXPECT_EQ(Tip(*form), "R");
    // The selected data remains on day 3, yet no position may show its frame, so the data and the
    // frame are checked separately.
    for (int day = 1; day <= ActivitySignInForm::Days; ++day)
        EXPECT_FALSE(Shown(*form, "Contain/RewardNode/Item" + std::to_string(day) + "/Selected")) << day;
    // The streamed part of a googletest check is evaluated on failure alone, so front() is not
    // called on an empty list.
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
}

// The first missed day is paid for by a video, and the second is then tried in the same opening,
// where the offer is already used up.
TEST_F(ActivitySignInFormTest, AMissedDayIsReSignedByOneVideoPerOpening) {
    StartWindow(2);
    ActivitySignInForm* form = Open();
    ASSERT_NE(form, nullptr);
    PressDay(*form, 1);
    ASSERT_EQ(Tip(*form), "A");
    const GoodsData goods = DayGoods(1);
    const int before = Count(goods.gid);
    ASSERT_TRUE(HomeTestWorld::Press(*form, "Contain/TipNode/AdButton"));
    // The handler is called straight away, before any frame has run since the press, so the repeat
    // meets an offer still in progress.
    form->OnBtnAdClick();  // again while the video plays
    // Waits for the reward form instead of a fixed time, so the test does not depend on the
    // video's length. The 30 frames after it give a second grant time to appear before the goods
    // are counted.
    m_World.World().RunUntil([this] { return m_World.Form(UIFormId::RewardForm) != nullptr; });
    m_World.Frames(30);
    EXPECT_EQ(Count(goods.gid), before + goods.nums);
    // Days won by video have their own counter, apart from OrdinarySignInNums, which the claim of
    // the current day raises.
    EXPECT_EQ(ActivityService::Instance().ActivitySignInData()->AdSignInNums, 1);
    EXPECT_TRUE(Shown(*form, "Contain/RewardNode/Item1/Received"));
    EXPECT_EQ(Tip(*form), "S") << "the refresh selects today again";

    PressDay(*form, 2);
    ASSERT_EQ(Tip(*form), "A");
    form->OnBtnAdClick();
    // Time for another video to play, if one had started. The list checked below must still hold
    // day 1 alone, so day 2 was not granted.
    m_World.Frames(60);
    EXPECT_EQ(form->AdState(), RewardAdOffer::State::Settled) << "one video per opening";
    EXPECT_EQ(ActivityService::Instance().ActivitySignInData()->mReceivedRewardId, std::vector<int>{1});
}

// The window began 15 dates back, which makes today its 16th day, beyond the days on show. The
// form must open without a selection and still accept a press on a past day.
TEST_F(ActivitySignInFormTest, WithNoDayTodayNothingIsSelected) {
    StartWindow(15);  // positions show days 8 to 14, all past
    ActivitySignInForm* form = Open();
    ASSERT_NE(form, nullptr);
    EXPECT_FALSE(form->SelectData());
    // An empty string means that none of the four tip parts shows.
    EXPECT_EQ(Tip(*form), "");
    // Position 7 holds sort id 14 here, so the press must select by the day on show and not by the
    // position's number. Being past, that day offers the video.
    PressDay(*form, 7);
    ASSERT_TRUE(form->SelectData());
    EXPECT_EQ(form->SelectData()->mSortId, 14);
    EXPECT_EQ(Tip(*form), "A");
}

}  // namespace
}  // namespace qk::main
