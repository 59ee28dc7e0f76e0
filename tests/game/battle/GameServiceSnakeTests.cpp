// The battle service with live snakes: the index of live snakes by entity id, the AI type drawn by the
// live player's score, and the tutorial's carried score.
#include <gtest/gtest.h>

#include "game/battle/AIEntity.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/data/tables/QKAItypeInfo.h"
#include "game/data/tables/QKTestAIInfo.h"
#include "tests/game/battle/SnakeTestWorld.h"
#include "tests/game/data/TableRows.h"

namespace qk::main {
namespace {

class GameServiceSnakeTest : public testing::SnakeWorld {};

TEST_F(GameServiceSnakeTest, AddingTwiceKeepsOneEntryRemovingAnUnknownSnakeChangesNothingAndEntriesAreReused) {
    GameService& game = GameService::Instance();
    AIEntity& shown = ShowSnake<AIEntity>(-5);
    AIEntity& other = ShowSnake<AIEntity>(-6);
    game.mSnakesEntity.clear();

    game.AddSnake(shown);
    game.AddSnake(shown);
    ASSERT_EQ(game.mSnakesEntity.size(), 1u);
    EXPECT_EQ(game.mSnakesEntity.at(-5).Get(), &shown);

    game.RemoveSnake(other);
    EXPECT_EQ(game.mSnakesEntity.size(), 1u) << "a snake that was never added";
    game.RemoveSnake(shown);
    EXPECT_TRUE(game.mSnakesEntity.empty());

    // The entry the removed snake left is taken by the next one shown, under that one's id.
    game.AddSnake(other);
    game.AddSnake(shown);
    ASSERT_EQ(game.mSnakesEntity.size(), 2u);
    EXPECT_EQ(game.mSnakesEntity.at(-6).Get(), &other);
    EXPECT_EQ(game.mSnakesEntity.at(-5).Get(), &shown);
    EXPECT_EQ(game.mSnakesEntity.begin()->first, -6) << "in id order";
}

TEST_F(GameServiceSnakeTest, TheLivePlayersScoreChoosesTheBandAndCarriesOverAfterTheTutorial) {
    testing::AddRows<QKAItypeInfo>(m_Tables, "QK.Main.QKAItypeInfo",
                                   {"\t11\twanderer\tAI_A\t20\t1.5\t0.5\t15\t0\t5\t0\t0\t0",
                                    "\t12\thunter\tAI_B\t20\t1.5\t0.5\t15\t0\t0\t0\t0\t0"});
    testing::AddRows<QKTestAIInfo>(m_Tables, "QK.Main.QKTestAIInfo",
                                   {"\t101\tfrom 0\t1\t0\t5,0", "\t102\tfrom 100\t1\t100\t0,5"});
    GameService& game = GameService::Instance();
    game.SetCurrentMode(GameMode::Endless);
    EXPECT_EQ(game.GetRandomAIID(), 11) << "no player snake: Weight0";

    PlayerEntity& player = ShowSnake<PlayerEntity>(-1, 150);
    game.Player = player;
    ASSERT_GT(player.m_Score, 100.0f);
    EXPECT_EQ(game.GetRandomAIID(), 12);

    engine::Scene scene;
    FakeAIManager& roster = scene.CreateGameObject("FakeAIManager").AddComponent<FakeAIManager>();
    game.GuideFinish();
    EXPECT_EQ(roster.PlayerScore, static_cast<int>(player.m_Score));
}

}  // namespace
}  // namespace qk::main
