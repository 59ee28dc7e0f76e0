// The seven-day tasks screen on its shipped template over the game's task board: the nodes it looks up,
// the daily countdown across midnight UTC+8 and the chest's time left under two process time zones,
// claims of a task and of the chest paying once under a double tap and shown by the reward pop-up, and
// cells whose row is gone, whose reward is empty or whose target is not positive.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "game/data/ConstantDataKey.h"
#include "game/data/GameTables.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/tables/QKTaskInfo.h"
#include "game/menus/RewardForm.h"
#include "game/menus/SevenDayTaskForm.h"
#include "game/progression/PropService.h"
#include "game/progression/TaskService.h"
#include "game/ui/LanguageChange.h"
#include "game/wardrobe/SkinService.h"
#include "runtime/engine/ui/widgets/Button.h"
#include "runtime/engine/ui/widgets/Slider.h"
#include "tests/game/data/TableRows.h"
#include "tests/game/ui/FormTestWorld.h"
#include "tests/support/FakeClock.h"
#include "tests/support/TimeZoneGuard.h"

namespace qk::main {
namespace {

// Durations are in milliseconds, like the clock's stamps. A stamp of 2026 is about 1.8 trillion,
// which needs 64 bits.
constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kHour = 3600 * kSecond;
constexpr std::int64_t kDay = 24 * kHour;
constexpr int kCoins = 11001;

// The stamp of a UTC+8 wall-clock time.
std::int64_t At(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    using namespace std::chrono;
    // Midnight UTC of the given date, worked out from the calendar alone, so the process time zone
    // has no influence on it.
    const sys_days date{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}};
    // UTC+8 is eight hours ahead, so eight are taken off. Hour 0 gives a negative term and lands
    // at 16:00 UTC on the day before, as it should.
    return duration_cast<milliseconds>(date.time_since_epoch()).count() + (hour - 8) * kHour + minute * 60 * kSecond +
           second * kSecond;
}

// In these tests state 1 is a running task, 2 a finished one waiting to be claimed and 3 a claimed
// one. An isShow of 1 marks the tracked task. The event is the same for all, as no test here
// depends on it.
TaskData Task(int takeId, int target, int done, int state, int isShow) {
    TaskData task;
    task.takeId = takeId;
    task.eventId = 1001;
    task.taskTarget = target;
    task.taskComplate = done;
    task.taskState = state;
    task.isShow = isShow;
    return task;
}

// Checks the static calculations alone, without a world or a form, so limits can be tried that are
// awkward to reach on the screen.
TEST(SevenDayTaskFormRules, CountdownChestTimeLeftSlidersAndChestSkins) {
    EXPECT_EQ(SevenDayTaskForm::TaskCountdownText(31), "00:00:31");
    // A full day reads 24:00:00: the hours are not wrapped to zero. The screen shows this value
    // right after a new day's tasks are drawn.
    EXPECT_EQ(SevenDayTaskForm::TaskCountdownText(86400), "24:00:00");
    EXPECT_EQ(SevenDayTaskForm::TaskCountdownText(3 * 3600 + 25 * 60 + 9), "03:25:09");

    using Left = SevenDayTaskForm::TimeLeft;
    // The pair is days and hours. Part of a second is dropped, then a started hour counts as a
    // whole one: 2 days 5 hours and 1 second give {2, 6}, and 2 days 23 hours 10 minutes carry
    // over to {3, 0}. A negative rest gives {0, 0}.
    const struct {
        std::int64_t millis;
        Left shown;
    } left[] = {
        {2 * kDay + 5 * kHour + kSecond, {2, 6}},
        {2 * kDay + 5 * kHour, {2, 5}},
        {2 * kDay + 23 * kHour + 10 * 60 * kSecond, {3, 0}},
        {7 * kDay, {7, 0}},
        {999, {0, 0}},          // less than a whole second
        {0, {0, 0}},
        {-5 * kHour, {0, 0}},   // the period ended while the screen was open
    };
    for (const auto& c : left) EXPECT_EQ(SevenDayTaskForm::BoxTimeLeft(c.millis), c.shown) << c.millis;

    EXPECT_EQ(SevenDayTaskItem::Progress(3, 5), 0.6f);
    // A target of zero or less counts as no progress, which avoids a division by zero and, for 3
    // of -2, a slider value of -1.5.
    EXPECT_EQ(SevenDayTaskItem::Progress(3, 0), 0.0f);
    EXPECT_EQ(SevenDayTaskItem::Progress(3, -2), 0.0f);

    const std::vector<int> firstList{21, 23, 24};
    // Builds an ownership check from a list. The inner function copies the list, because the
    // parameter is gone once the outer one returns.
    const auto owns = [](std::vector<int> skins) {
        return [skins](int skin) { return std::find(skins.begin(), skins.end(), skin) != skins.end(); };
    };
    // With no chest opened yet only the given list counts, less the skins already owned: 21 and 24
    // are owned, so 23 is left.
    EXPECT_EQ(SevenDayTaskForm::ChestCandidates(0, firstList, owns({21, 24})), std::vector<int>{23});
    EXPECT_EQ(SevenDayTaskForm::ChestCandidates(0, firstList, owns({})), firstList);
    // After the first chest a wider range is used. Skin 22 is not owned here and yet the result is
    // empty, so 22 is not among the skins a chest can give.
    EXPECT_EQ(SevenDayTaskForm::ChestCandidates(2, firstList, owns({13, 14, 15, 16, 17, 18, 19, 20, 21, 23, 24})),
              std::vector<int>{});
    EXPECT_EQ(SevenDayTaskForm::ChestCandidates(1, firstList, owns({13, 14, 15, 16, 17, 18, 19, 20, 23})),
              (std::vector<int>{21, 24}));
}

class SevenDayTaskFormTest : public ::testing::Test {
protected:
    // Looked up at each call, so it is null while the screen is closed and never a pointer kept
    // from an earlier opening.
    SevenDayTaskForm* Form() const {
        return dynamic_cast<SevenDayTaskForm*>(m_World.Form(UIFormId::SevenDayTaskForm));
    }
    RewardForm* Reward() const { return dynamic_cast<RewardForm*>(m_World.Form(UIFormId::RewardForm)); }
    // The board as the last run left it, read again by the service; the chest period began an hour ago.
    void LoadBoard(std::vector<TaskData> tasks, int boxComplate = 0, int boxState = 0, int openBoxNum = 0) {
        SevenDayTaskData board;
        // This field is the end of the chest period. Seven days less one hour from now means that
        // the period began an hour ago, which the screen shows as 6d 23h.
        board.boxRefreshTime = m_Clock.Now() + 7 * kDay - kHour;
        // Stamped with the current time, so the given tasks count as drawn today and stay until
        // the next change of day.
        board.taskRefreshTime = m_Clock.Now();
        board.boxTarget = 5;
        board.boxComplate = boxComplate;
        board.boxState = boxState;
        board.openBoxNum = openBoxNum;
        board.taskItemList = std::move(tasks);
        // The board is saved first and Init reads it afterwards, so the tests go through the
        // service's normal loading. In the other order Init would read the board of the previous
        // pass.
        SavedRecordStore::Save(*GameEntryBase::Setting, Constant::DataKey::SevendayTaskData, board);
        TaskService::Instance().Init();
    }
    void OpenForm() {
        // A screen left open by an earlier pass is closed, so that the new opening builds its
        // cells from the board just loaded.
        if (Form()) UIExtension::CloseUIForm(m_World.UI(), UIFormId::SevenDayTaskForm);
        m_World.Frames(2);
        m_World.Open(UIFormId::SevenDayTaskForm);
        ASSERT_NE(Form(), nullptr);
    }
    // Finds a cell by task id, because the screen's order differs from the stored one and can
    // change after a claim. Cells without a task are skipped, and null means that no cell shows
    // this id.
    const SevenDayTaskItem* CellOf(int takeId) const {
        for (const auto& cell : Form()->Items())
            if (cell->Task() && cell->Task()->takeId == takeId) return cell.get();
        return nullptr;
    }
    // The path is relative to the given root, so the same helper serves the form, a single cell
    // and the reward pop-up.
    void Press(const engine::Transform& root, const char* path) {
        engine::Transform* node = root.Find(path);
        ASSERT_NE(node, nullptr) << path;
        node->gameObject().GetComponent<engine::Button>()->Press();
    }
    std::string Shown(const char* path) const {
        return Form()->transform().Find(path)->gameObject().GetComponent<LanguageChange>()->AllContent();
    }
    // Counts in the order passed to LoadBoard, not in screen order: a finished task stored at
    // index 1 can be the first cell.
    const TaskData& Stored(std::size_t i) const { return TaskService::Instance().SevenDayTaskData()->taskItemList[i]; }
    int Coins() const { return PropService::Instance().GetCount(kCoins); }

    // Declared before the world, so the world is built under the manual clock and destroyed before
    // it. It starts at 15:00 UTC+8, well away from the change of day.
    support::ManualClock m_Clock{At(2026, 12, 18, 15, 0, 0)};
    testing::FormTestWorld m_World{{}};
};

TEST_F(SevenDayTaskFormTest, TheTemplateHoldsEveryNodeTheScreenLooksUp) {
    OpenForm();
    const char* paths[] = {"Contain/Btn_Close", "Contain/Text_TaskTime", "Contain/TaskNode",
                           "Contain/BoxNode/Image_BoxNormal", "Contain/BoxNode/Image_BoxOpen",
                           "Contain/BoxNode/Image_SlideBg", "Contain/BoxNode/Image_SlideBg/Text_Slider",
                           "Contain/BoxNode/Text_Tip", "Contain/BoxNode/Button_Box", "Contain/BoxNode/Text_BoxTime"};
    for (const char* path : paths) EXPECT_NE(Form()->transform().Find(path), nullptr) << path;
    ASSERT_EQ(Form()->Items().size(), 3u);
    const char* cellPaths[] = {"OtherNode/CommonReward/Image_Icon", "OtherNode/CommonReward/Text_Number",
                               "OtherNode/Text_Name", "OtherNode/Image_SlideBg", "OtherNode/Button_Take",
                               "OtherNode/Button_Track", "OtherNode/Tracked", "OtherNode/Button_Completed"};
    for (const auto& cell : Form()->Items())
        for (const char* path : cellPaths) EXPECT_NE(cell->transform()->Find(path), nullptr) << path;
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(m_World.Log().Errors().empty()) << m_World.Log().Errors().front();
}

TEST_F(SevenDayTaskFormTest, TheCountdownReachesTheNewDayAndTheChestShowsItsTimeLeftInEveryZone) {
    for (const char* zone : support::kTimeZones) {
        SCOPED_TRACE(zone);
        // Lives for one pass of the loop. The expected texts are the same in each pass, so any use
        // of the process's local time would show up as a difference between zones.
        const support::TimeZoneGuard inZone(zone);
        // Moves the clock to 23:59:30 from wherever it stands. The first pass goes forward from
        // 15:00; a later one starts at 00:00:01 of the next day and goes back 31 seconds.
        m_Clock.Advance(At(2026, 12, 18, 23, 59, 30) - m_Clock.Now());
        LoadBoard({Task(2, 5, 0, 1, 1), Task(3, 20, 0, 1, 0), Task(4, 500, 0, 1, 0)});
        OpenForm();
        // Thirty seconds remain until midnight and the countdown runs one second past it, hence
        // 31.
        EXPECT_EQ(Shown("Contain/Text_TaskTime"), "New tasks in 00:00:31");
        EXPECT_EQ(Shown("Contain/BoxNode/Text_BoxTime"), "Chest resets in 6d 23h");

        // Thirty seconds on the clock and on the screen: 00:00:00 UTC+8, the old tasks still shown.
        for (int second = 0; second < 30; ++second) {
            // Both steps are needed: the clock gives the service its time, while the 60 frames let
            // one second pass on the screen.
            m_Clock.Advance(kSecond);
            m_World.Frames(60);
        }
        // At midnight exactly, 31 less 30 leaves one second, and the old tasks are still in place.
        EXPECT_EQ(Shown("Contain/Text_TaskTime"), "New tasks in 00:00:01");
        EXPECT_EQ(Stored(0).takeId, 2);
        const std::int64_t midnight = At(2026, 12, 19, 0, 0, 0);
        EXPECT_EQ(m_Clock.Now(), midnight);

        m_Clock.Advance(kSecond);
        m_World.Frames(60);
        EXPECT_EQ(TaskService::Instance().SevenDayTaskData()->taskRefreshTime, midnight + kSecond) << "tasks redrawn";
        // It is 00:00:01 now. The next midnight is 86399 seconds away, and the extra second makes
        // a full 86400.
        EXPECT_EQ(Form()->RemainingTime(), 86400);
        EXPECT_EQ(Shown("Contain/Text_TaskTime"), "New tasks in 24:00:00");
        UIExtension::CloseUIForm(m_World.UI(), UIFormId::SevenDayTaskForm);
        m_World.Frames(2);
    }
}

TEST_F(SevenDayTaskFormTest, ADoubleTapOnAClaimPaysOnceAndThePopUpOnlyShowsTheGoods) {
    for (const char* zone : support::kTimeZones) {
        SCOPED_TRACE(zone);
        const support::TimeZoneGuard inZone(zone);
        // Row 1 pays 100 coins; tasks 2 (tracked) and 4 run.
        LoadBoard({Task(2, 5000, 10, 1, 1), Task(1, 5, 5, 2, 0), Task(4, 500, 0, 1, 0)}, 1);
        OpenForm();
        const SevenDayTaskItem* cell = CellOf(1);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->transform()->Find("OtherNode/Button_Take")->gameObject().ActiveSelf());
        // The task is second in the stored board, so position 0 shows that the screen sorts its
        // cells.
        EXPECT_EQ(cell->transform()->GetSiblingIndex(), 0) << "a finished task comes first";
        const int before = Coins();
        Press(*cell->transform(), "OtherNode/Button_Take");
        // No frame runs between the two presses, so the first one must already have changed the
        // task's state for the second to pay nothing.
        Press(*cell->transform(), "OtherNode/Button_Take");
        m_World.Settle();
        EXPECT_EQ(Coins() - before, 100);
        EXPECT_EQ(Stored(1).taskState, 3);
        ASSERT_NE(Reward(), nullptr);
        // The screen has paid by now. With OnConfirm the pop-up would grant the 100 coins a second
        // time when it is confirmed below.
        EXPECT_EQ(Reward()->Data().mGrant, RewardGrant::ByCaller);
        ASSERT_EQ(Reward()->Data().mGoodsList.size(), 1u);
        EXPECT_EQ(Reward()->Data().mGoodsList[0].nums, 100);
        Press(Reward()->transform(), "Contain/OtherNode/OnButtonDefine");
        m_World.Frames(60);
        EXPECT_EQ(Coins() - before, 100) << "the pop-up's confirm grants nothing more";
        // The cell is looked up again, since a claimed task may have moved to another place in the
        // list.
        EXPECT_TRUE(CellOf(1)->transform()->Find("OtherNode/Button_Completed")->gameObject().ActiveSelf());
        EXPECT_FALSE(CellOf(1)->transform()->Find("OtherNode/Button_Take")->gameObject().ActiveSelf());

        // Tracking the other running task moves the marker to it.
        ASSERT_TRUE(CellOf(4)->transform()->Find("OtherNode/Button_Track")->gameObject().ActiveSelf());
        Press(*CellOf(4)->transform(), "OtherNode/Button_Track");
        m_World.Settle();
        // Index 0 is task 2 and index 2 is task 4. The old mark has to go as the new one is set,
        // so that one task is tracked at a time.
        EXPECT_EQ(Stored(0).isShow, 0);
        EXPECT_EQ(Stored(2).isShow, 1);
        EXPECT_TRUE(CellOf(4)->transform()->Find("OtherNode/Tracked")->gameObject().ActiveSelf());
        EXPECT_TRUE(CellOf(2)->transform()->Find("OtherNode/Button_Track")->gameObject().ActiveSelf());
    }
}

TEST_F(SevenDayTaskFormTest, ADoubleTapOnTheReadyChestOpensItOnce) {
    // The order matters: both cases share one world, and the second gives the player the skins
    // that the first needs to be missing.
    const struct {
        const char* name;
        int openBoxNum;
        bool ownsEverySkin;
    } cases[] = {{"first chest: a listed skin", 0, false}, {"later chest, every skin owned: coins", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SkinService& skins = SkinService::Instance();
        if (c.ownsEverySkin)
            for (int skin = 13; skin <= 24; ++skin) if (!skins.HasSkinById(skin)) skins.AddSkin(skin, 4, false);
        // Noted before the chest is opened, so that the skin gained can be told from those the
        // player already had.
        std::vector<int> unowned;
        for (const int skin : {21, 23, 24}) if (!skins.HasSkinById(skin)) unowned.push_back(skin);
        // Progress 5 meets the target of 5 and state 1 is a chest ready to open. Two claimed tasks
        // and a running one fill the cells.
        LoadBoard({Task(2, 5, 5, 3, 0), Task(3, 5, 5, 3, 0), Task(4, 5, 0, 1, 1)}, 5, 1, c.openBoxNum);
        OpenForm();
        EXPECT_TRUE(Form()->transform().Find("Contain/BoxNode/Button_Box")->gameObject().ActiveSelf());
        EXPECT_FALSE(Form()->transform().Find("Contain/BoxNode/Text_Tip")->gameObject().ActiveSelf());
        const int before = Coins();
        Press(Form()->transform(), "Contain/BoxNode/Button_Box");
        Press(Form()->transform(), "Contain/BoxNode/Button_Box");
        m_World.Settle();
        const SevenDayTaskData& board = *TaskService::Instance().SevenDayTaskData();
        EXPECT_EQ(board.boxState, 2);
        // A second opening by the double tap would raise the count by two.
        EXPECT_EQ(board.openBoxNum, c.openBoxNum + 1);
        if (c.ownsEverySkin) {
            EXPECT_EQ(Coins() - before, SevenDayTaskForm::ChestCoins);
            ASSERT_NE(Reward(), nullptr);
            EXPECT_EQ(Reward()->Data().mGrant, RewardGrant::ByCaller);
            EXPECT_EQ(Reward()->Data().mGoodsList[0].nums, SevenDayTaskForm::ChestCoins);
        } else {
            int gained = 0;
            for (const int skin : unowned) gained += skins.HasSkinById(skin) ? 1 : 0;
            // Exactly one: zero would mean an unpaid chest, and two would mean that the second tap
            // paid as well.
            EXPECT_EQ(gained, 1) << "one skin of the first chest's list";
            EXPECT_EQ(Coins(), before);
            // A skin is presented on its own screen, not by the reward pop-up. It is closed here
            // so that it does not stay open into the next case.
            EXPECT_NE(m_World.Form(UIFormId::SnakeShowForm), nullptr);
            UIExtension::CloseUIForm(m_World.UI(), UIFormId::SnakeShowForm);
        }
        if (Reward()) UIExtension::CloseUIForm(m_World.UI(), UIFormId::RewardForm);
        EXPECT_TRUE(Form()->transform().Find("Contain/BoxNode/Image_BoxOpen")->gameObject().ActiveSelf());
        EXPECT_EQ(Shown("Contain/BoxNode/Text_Tip"), "Chest opened! A new one comes next week.");
    }
}

TEST_F(SevenDayTaskFormTest, ACellWithoutRowOrRewardHidesItsRewardAndATargetOfZeroShowsNoProgress) {
    // The table is handed out read-only, so the const has to be cast away to add a row for this
    // test.
    appfw::DataTable<QKTaskInfo>* rows = const_cast<appfw::DataTable<QKTaskInfo>*>(GameTables::Table<QKTaskInfo>());
    testing::AddRow(rows, "\t990\tno reward\t[]\t[]\t[]\t0\t1001\t5\t7101\tCommon/ui_Common_gold_2\t0");
    // Task 999 has no row, 990 has a row with empty reward lists, and task 2 has a real row but a
    // target of 0. Each cell meets a different gap.
    LoadBoard({Task(999, 5, 5, 2, 0), Task(990, 5, 2, 1, 1), Task(2, 0, 0, 1, 0)});
    OpenForm();
    // Both gaps must look the same on the screen: no rewards in the cell and the reward node
    // hidden.
    for (const int id : {999, 990}) {
        const SevenDayTaskItem* cell = CellOf(id);
        ASSERT_NE(cell, nullptr) << id;
        EXPECT_TRUE(cell->Rewards().empty()) << id;
        EXPECT_FALSE(cell->transform()->Find("OtherNode/CommonReward")->gameObject().ActiveSelf()) << id;
    }
    EXPECT_TRUE(m_World.Log().Has(engine::LogType::Error, "task 999 has no row"));
    // The stored target of 0 reaches the slider through the cell, which must show an empty bar.
    const engine::Slider* slider = CellOf(2)->transform()->Find("OtherNode/Image_SlideBg")->gameObject().GetComponent<engine::Slider>();
    EXPECT_EQ(slider->Value(), 0.0f);

    // The row-less finished task can still be claimed, so that the badge goes off; nothing is paid.
    const int before = Coins();
    Press(*CellOf(999)->transform(), "OtherNode/Button_Take");
    m_World.Settle();
    EXPECT_EQ(Stored(0).taskState, 3);
    EXPECT_EQ(Coins(), before);
    // With nothing to show, the pop-up must not open at all, though the task is now marked as
    // claimed.
    EXPECT_EQ(Reward(), nullptr);
}

}  // namespace
}  // namespace qk::main
