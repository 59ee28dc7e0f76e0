// A battle's crowd for measuring: the roster's AI all on the player's team, every snake started at one
// length, and the steady notice once each has grown to it.
#include <gtest/gtest.h>

#include "app/snake/BattleRun.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace snake {
namespace {

TEST(BattleRunCrowdTest, TheCrowdPlaysOnOneTeamAndIsSteadyOnceAllHaveGrown) {
    constexpr int kSegments = 20;
    qk::main::testing::StartupTestWorld world;
    auto& battle = world.Scene().GetScene().CreateGameObject("BattleRun").AddComponent<BattleRun>();
    battle.ModeName = "endless";
    battle.Seconds = 60;
    battle.AIShown = 12;
    battle.OneTeam = true;
    battle.StartScore = BattleRun::ScoreForSegments(kSegments);
    battle.SteadySegments = kSegments;
    int steadyCalls = 0;
    int shortestWhenSteady = -1;
    battle.OnSteady = [&] {
        ++steadyCalls;
        shortestWhenSteady = BattleRun::ShortestBody();
    };
    world.RunUntil([&] { return steadyCalls > 0; });
    ASSERT_EQ(steadyCalls, 1);
    EXPECT_GE(shortestWhenSteady, kSegments);
    EXPECT_EQ(qk::main::GameService::Instance().mSnakesEntity.size(), 13u);
    for (const auto& entry : qk::main::FakeAIManager::Instance->FakeAIDataList()) EXPECT_EQ(entry->TeamType, 1);
    for (int frame = 0; frame < 30; ++frame) world.Engine().Step(1.0f / 60.0f);
    EXPECT_EQ(steadyCalls, 1);
}

}  // namespace
}  // namespace snake
