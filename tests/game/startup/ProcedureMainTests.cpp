// The main procedure's routing of the game-state event in the running game: a start takes the mode
// chosen in the game service (and keeps it as the player's last mode), the way home shuts it down.
#include <gtest/gtest.h>

#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/progression/PlayerService.h"
#include "game/startup/ProcedureMain.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main {
namespace {

TEST(ProcedureMainTest, StartGameAndBackToMain) {
    testing::StartupTestWorld world;
    world.RunToMain();
    const ProcedureMain* main = world.Framework().Procedure().GetProcedure<ProcedureMain>();
    ASSERT_NE(main, nullptr);
    const auto fire = [&world](GameState state) {
        world.Framework().Event().Fire(nullptr, GameStateChangeEventArgs::Create(state));
        world.RunUntil([] { return true; });
    };

    GameService::Instance().CurrentMode = GameMode::TeamMode;
    fire(GameState::StartGame);
    ASSERT_NE(main->Modes().Current(), nullptr);
    EXPECT_EQ(main->Modes().Current()->GetGameMode(), GameMode::TeamMode);
    EXPECT_EQ(PlayerService::Instance().userData.lastGameMode, static_cast<int>(GameMode::TeamMode));
    EXPECT_TRUE(GameService::Instance().IsInGame);

    FakeAIManager::Instance->FakeAIDataList().push_back(std::make_shared<FakeAIData>());
    fire(GameState::BackToMain);
    EXPECT_EQ(main->Modes().Current(), nullptr);
    EXPECT_FALSE(main->Modes().Find(GameMode::TeamMode)->IsRunning());
    EXPECT_FALSE(GameService::Instance().IsInGame);
    EXPECT_TRUE(FakeAIManager::Instance->FakeAIDataList().empty()) << "the roster is cleared";
}

}  // namespace
}  // namespace qk::main
