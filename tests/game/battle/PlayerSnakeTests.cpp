// The player's snake's per-frame rules: kill streaks (three kills, each within 5 s of the one before),
// the boost cost per second by score, the survival win when only the player's entry is left, and the
// mini-map notices of its showing and hiding.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/QKEventArgs.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/PlayerEntity.h"
#include "game/data/ConstantNotification.h"
#include "tests/game/battle/SnakeTestWorld.h"
#include "tests/support/LogRecorder.h"

namespace qk::main::testing {
namespace {

constexpr int PlayerId = -1;

class PlayerSnake : public SnakeWorld {
protected:
    void SetUp() override {
        SnakeWorld::SetUp();
        m_Events.Subscribe(Constant::Notification::EventId_Battle, [this](appfw::EventSender, const appfw::GameEventArgs& e) {
            if (static_cast<const QKEventArgs&>(e).EventType == Constant::Notification::ShowAchievementTip) ++m_StreakTips;
        });
    }
    int StreakTips() {
        m_Events.Update();
        return m_StreakTips;
    }
    int m_StreakTips = 0;
};

struct StreakCase {
    const char* name;
    float gap;        // s between the second and the third kill
    int tips;         // achievement tips pushed
    int streakAfter;  // kills in the open streak after the third
};

class KillStreak : public PlayerSnake, public ::testing::WithParamInterface<StreakCase> {};

TEST_P(KillStreak, ThirdKillWithinFiveSecondsOfTheSecond) {
    const StreakCase& c = GetParam();
    PlayerEntity& snake = ShowSnake<PlayerEntity>(PlayerId);
    snake.AddKillCount();
    RunFrames(snake, 60);
    snake.AddKillCount();
    RunFrames(snake, static_cast<int>(c.gap * 60.0f + 0.5f));
    snake.AddKillCount();
    EXPECT_EQ(StreakTips(), c.tips);
    EXPECT_EQ(snake.mMontinuityKill, c.streakAfter);
    EXPECT_EQ(snake.KillCount, 3);
    EXPECT_EQ(snake.Roster()->Kill, 3);
}

const StreakCase kStreaks[] = {
    {"At4_9Seconds", 4.9f, 1, 0},
    {"At5_1Seconds", 5.1f, 0, 1},
};
INSTANTIATE_TEST_SUITE_P(Gaps, KillStreak, ::testing::ValuesIn(kStreaks),
                         [](const auto& info) { return std::string(info.param.name); });

struct BoostCase {
    int score;
    float costPerSecond;  // fractions of a point stay on the score
};

class BoostCost : public PlayerSnake, public ::testing::WithParamInterface<BoostCase> {};

TEST_P(BoostCost, EveryFullSecondOfBoostCostsItsShare) {
    const BoostCase& c = GetParam();
    PlayerEntity& snake = ShowSnake<PlayerEntity>(PlayerId, c.score);
    snake.isSpeedUpMode = true;
    RunFrames(snake, 59);
    EXPECT_FLOAT_EQ(snake.m_Score, static_cast<float>(c.score)) << "nothing before a full second";
    RunFrames(snake, 2);
    EXPECT_FLOAT_EQ(snake.m_Score, static_cast<float>(c.score) - c.costPerSecond);
    // At half the frame rate the same second costs the same.
    snake.isSpeedUpMode = false;
    snake.SpeedUpTime = 0.0f;
    const float before = snake.m_Score;
    snake.isSpeedUpMode = true;
    RunFrames(snake, 31, 1.0f / 30.0f);
    // Paid once, on the lowered score: within a hundredth of the first second's cost.
    EXPECT_NEAR(snake.m_Score, before - c.costPerSecond, 0.01f * c.costPerSecond);
}

INSTANTIATE_TEST_SUITE_P(Scores, BoostCost,
                         ::testing::Values(BoostCase{500, 1.0f}, BoostCase{1'500, 1.5f}, BoostCase{1'999, 1.999f},
                                           BoostCase{10'500, 10.5f}, BoostCase{50'000, 50.0f},
                                           BoostCase{20'000'000, 10'000.0f}),
                         [](const auto& info) { return std::to_string(info.param.score); });

TEST_F(PlayerSnake, TheLastOneLeftInSurvivalWinsOnceAndStops) {
    GameService::Instance().SetCurrentMode(GameMode::Survival);
    // No fetch of the public time page when the roster wakes.
    const std::string timePage = std::exchange(FakeAIManager::NetTimeUrl, std::string());
    const support::LogRecorder log;
    engine::GameObject& holder = m_Scene.CreateGameObject("Roster");
    FakeAIManager& roster = holder.AddComponent<FakeAIManager>();
    PlayerEntity& snake = ShowSnake<PlayerEntity>(PlayerId);
    snake.Roster()->ID = PlayerId;
    auto other = std::make_shared<FakeAIData>();
    other->ID = 4;
    roster.FakeAIDataList() = {other, snake.mSnakeEntityDataNew->mFakeAIData};
    RunFrames(snake, 2);
    EXPECT_EQ(snake.Roster()->Rank, 2);
    EXPECT_FALSE(snake.isWinSurvival);

    roster.FakeAIDataList().erase(roster.FakeAIDataList().begin());
    RunFrames(snake, 1);
    EXPECT_TRUE(snake.isWinSurvival);
    EXPECT_EQ(snake.Roster()->Rank, 1);
    const engine::Vector3 head = snake.GetSnakeHead()->transform().Position();
    RunFrames(snake, 30);
    EXPECT_EQ(snake.GetSnakeHead()->transform().Position(), head) << "the won snake stands still";
    const std::vector<std::string> warnings = log.Warnings();
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("'171'") != std::string::npos; }),
              1)
        << "the winning results, once";
    FakeAIManager::NetTimeUrl = timePage;
}

TEST_F(PlayerSnake, ShowingAndHidingTellTheMiniMapsWhereThePlayersMarkGoes) {
    std::vector<std::string> marks;
    m_Events.Subscribe(Constant::Notification::EventId_MiniMap, [&marks](appfw::EventSender, const appfw::GameEventArgs& e) {
        const auto& notice = static_cast<const QKEventArgs&>(e);
        marks.push_back(notice.EventType + " " + std::to_string(std::any_cast<int>(notice.UserData)));
    });
    PlayerEntity& snake = ShowSnake<PlayerEntity>(PlayerId);
    m_Events.Update();
    snake.OnHide(false, nullptr);
    m_Events.Update();
    EXPECT_EQ(marks, (std::vector<std::string>{"AddMark -1", "RemoveMark -1"}));
}

}  // namespace
}  // namespace qk::main::testing
