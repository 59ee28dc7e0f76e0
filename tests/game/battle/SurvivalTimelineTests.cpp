// A survival battle of the shipped game over 130 simulated seconds: the stages and their safe areas, the
// red circle's shrink, the roster culled toward each stage's target, and reborn points inside the circle
// that kills.
#include <gtest/gtest.h>

#include <set>

#include "framework/core/GameEntryBase.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/BorderRoundEntity.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/SurvivalGame.h"
#include "game/progression/PlayerService.h"
#include "game/battle/BattleTuning.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/math/Random.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main {
namespace {

constexpr float kStep = 1.0f / 60.0f;

class SurvivalTimeline : public ::testing::Test {
protected:
    void SetUp() override {
        m_World.RunToMain();
        ASSERT_TRUE(m_World.InMain());
        engine::Random::InitState(5);
        m_Roster = FakeAIManager::Instance;
        ASSERT_NE(m_Roster, nullptr);
        GameService& game = GameService::Instance();
        game.SetCurrentMode(GameMode::Survival);
        PlayerService::Instance().userData.isNoviceGuide = true;
        m_Survival.InitGame();
        m_Roster->Init(nullptr);
        m_World.RunUntil([] { return GameEntryBase::Entity->GetAllLoadingEntityIds().empty(); });
        ASSERT_TRUE(game.RoundBorder.IsValid());
        game.CanMove = true;
    }

    // One frame of the mode and the world, then a reborn point drawn for the state the frame left, which
    // must lie inside the circle that kills.
    void Frame() {
        m_Survival.Update(kStep, kStep);
        int left = 1;
        m_World.RunUntil([&left] { return --left <= 0; });
        m_Seconds += kStep;
        for (const auto& [entityId, ref] : GameService::Instance().mSnakesEntity)
            if (entityId != PlayerService::Instance().PlayerEntityID) m_Seen.insert(entityId);
        const BorderRoundEntity* border = GameService::Instance().RoundBorder.Get();
        ASSERT_NE(border, nullptr);
        const engine::Vector3 d = m_Roster->GetAIRebornPos() - border->RedCenter();
        const float radius = border->BorderSize() * 0.5f;
        EXPECT_LE(d.x * d.x + d.y * d.y, radius * radius) << "a reborn point outside the circle at " << m_Seconds << " s";
    }
    void RunTo(float seconds) {
        while (m_Seconds < seconds - kStep * 0.5f) Frame();
    }
    int RosterCount() const { return static_cast<int>(m_Roster->FakeAIDataList().size()); }
    // Entries left but for the AI snakes that died (a dead AI snake's entry leaves the roster too): what
    // culling alone has left.
    int LeftByCulling() const {
        const auto& live = GameService::Instance().mSnakesEntity;
        int gone = 0;
        for (const int id : m_Seen) gone += live.count(id) == 0 ? 1 : 0;
        return RosterCount() + gone;
    }
    float Diameter() const { return GameService::Instance().RoundBorder->BorderSize(); }

    testing::StartupTestWorld m_World{testing::StartupTestWorld::EndAtMain{}};
    FakeAIManager* m_Roster = nullptr;
    SurvivalGame m_Survival;
    float m_Seconds = 0.0f;
    std::set<int> m_Seen;  // the AI snakes' entity ids seen live
};

TEST_F(SurvivalTimeline, StagesShrinkTheCircleAndCullTheRosterTowardEachTarget) {
    GameService& game = GameService::Instance();
    const float tile = BattleTuning::Instance().MapYScale;
    const float full = tile * static_cast<float>(BattleTuning::Instance().MapHorizontalCount);
    ASSERT_TRUE(game.RoundBorder.IsValid());
    const int start = RosterCount();
    ASSERT_GT(start, 90);
    const BorderRoundEntity& border = *game.RoundBorder;
    EXPECT_FLOAT_EQ(border.CenterPosition().x, full * 0.5f) << "the safe area starts on the map centre";
    EXPECT_FLOAT_EQ(border.CenterPosition().y, full * 0.5f);

    RunTo(9.9f);
    EXPECT_EQ(game.SurvivalStage, 0);
    EXPECT_LT(LeftByCulling(), start) << "stage 0 culls while more than 90 entries are left";
    EXPECT_GE(LeftByCulling(), 90);
    RunTo(10.1f);
    EXPECT_EQ(game.SurvivalStage, 1);
    EXPECT_EQ(game.CurrentMapHeight, 12);

    RunTo(40.0f);
    EXPECT_FLOAT_EQ(Diameter(), full);
    RunTo(45.0f);
    EXPECT_NEAR(Diameter(), full + 0.25f * (12.0f * tile - full), 30.0f) << "a quarter of the gap after 5 of 20 s";
    RunTo(60.5f);
    EXPECT_FLOAT_EQ(Diameter(), 12.0f * tile);
    const engine::Vector3 centre = border.CenterPosition();
    EXPECT_FLOAT_EQ(centre.x, game.CurrentMapCenterPos.x) << "the circle now stands on the announced area";
    EXPECT_FLOAT_EQ(border.RedCenter().y, game.CurrentMapCenterPos.y);

    RunTo(70.1f);
    EXPECT_EQ(game.SurvivalStage, 2);
    const int atStage2 = LeftByCulling();
    EXPECT_GE(atStage2, 70) << "stage 1 culls down to 70 at most";
    EXPECT_LT(atStage2, 85);
    RunTo(130.0f);
    EXPECT_EQ(game.SurvivalStage, 2);
    EXPECT_LT(LeftByCulling(), atStage2);
    EXPECT_GE(LeftByCulling(), 50);
}

}  // namespace
}  // namespace qk::main
