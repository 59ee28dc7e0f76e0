// The HUD's tracked task strip over the day's real task board: the name and progress of the tracked
// task (a share of the target, not rounded down to 0), the strip following the next task once one is
// done, and the finish tip for 3 s when none is left.
#include <gtest/gtest.h>

#include "game/data/GameTables.h"
#include "game/data/tables/QKTaskInfo.h"
#include "game/progression/TaskService.h"
#include "game/ui/LanguageChange.h"
#include "tests/game/battle_ui/HudTestWorld.h"

namespace qk::main {
namespace {

class BattleFormTaskTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::HudTestWorld::PastTutorial();
        ASSERT_NE(TaskService::Instance().SevenDayTaskData(), nullptr);
        ASSERT_TRUE(TaskService::Instance().GetSelectTask()) << "the day's board tracks a task";
        ASSERT_NE(m_World.Open(GameMode::Endless), nullptr);
        testing::HudTestWorld::Play();
    }
    int NameTextId() const { return m_World.Part("TopTask/Text_TaskName").GetComponent<LanguageChange>()->mLanguageId; }
    // Progress on the tracked task's event, then the HUD's next task refresh (once a second).
    void Progress(const TaskData& task, int amount) {
        TaskService::Instance().RefreshTaskProgress(task.eventId, amount);
        m_World.Seconds(1.1f);
    }

    testing::HudTestWorld m_World;
};

TEST(BattleFormTaskProgressTest, IsAFloatShareAndATargetOfZeroIsDone) {
    struct Case {
        int done;
        int target;
        float share;
    };
    for (const Case c : {Case{0, 5, 0.0f}, Case{2, 5, 0.4f}, Case{5, 5, 1.0f}, Case{1, 3, 1.0f / 3.0f},
                         Case{0, 0, 1.0f}, Case{3, 0, 1.0f}}) {
        TaskData task;
        task.taskComplate = c.done;
        task.taskTarget = c.target;
        EXPECT_FLOAT_EQ(BattleForm::TaskProgress(task), c.share) << c.done << "/" << c.target;
    }
}

TEST_F(BattleFormTaskTest, TheStripShowsTheTrackedTaskAndItsShareDone) {
    const TaskData tracked = *TaskService::Instance().GetSelectTask();
    ASSERT_GE(tracked.taskTarget, 2);
    EXPECT_TRUE(m_World.Shown("TopTask"));
    EXPECT_EQ(m_World.TextOf("TopTask/Text_Progress"), "0%");
    EXPECT_EQ(NameTextId(), GameTables::Find<QKTaskInfo>(tracked.takeId)->LanguageId());

    const int part = tracked.taskTarget / 2;
    Progress(tracked, part);
    const int percent = static_cast<int>(static_cast<float>(part) / static_cast<float>(tracked.taskTarget) * 100.0f);
    EXPECT_GT(percent, 0);
    EXPECT_EQ(m_World.TextOf("TopTask/Text_Progress"), std::to_string(percent) + "%");
}

TEST_F(BattleFormTaskTest, ADoneTaskHandsTheStripOnAndTheLastOneShowsTheFinishTip) {
    for (int round = 0; round < 10; ++round) {
        const std::optional<TaskData> tracked = TaskService::Instance().GetSelectTask();
        if (!tracked) break;
        EXPECT_FALSE(m_World.Shown("TopFinishTip"));
        Progress(*tracked, tracked->taskTarget);
        if (TaskService::Instance().GetSelectTask()) {
            EXPECT_TRUE(m_World.Shown("TopTask")) << "round " << round;
            EXPECT_EQ(NameTextId(), GameTables::Find<QKTaskInfo>(TaskService::Instance().GetSelectTask()->takeId)->LanguageId());
        }
    }
    ASSERT_FALSE(TaskService::Instance().GetSelectTask());
    EXPECT_FALSE(m_World.Shown("TopTask"));
    EXPECT_TRUE(m_World.Shown("TopFinishTip"));
    m_World.Seconds(2.0f);
    EXPECT_TRUE(m_World.Shown("TopFinishTip"));
    m_World.Seconds(1.2f);
    EXPECT_FALSE(m_World.Shown("TopFinishTip"));
}

}  // namespace
}  // namespace qk::main
