// A battle's life cycle in the running game, driven by queued game-state events through the main
// procedure: the start and the loading screen's restart, and the way home while snakes still load.
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/EntityExtensionBase.h"
#include "framework/core/GameEntryBase.h"
#include "game/battle/BattleTimers.h"
#include "game/battle/EntityShows.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/PoolComponent.h"
#include "game/battle/SnakeBodyEntity.h"
#include "game/data/entities/SnakeEntityData.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/startup/ProcedureMain.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/timer/TimerScheduler.h"
#include "tests/game/startup/StartupTestWorld.h"

namespace qk::main {
namespace {

// The shown AI snake is created with this type id, one of the ids whose templates the battle soak
// loads in advance.
constexpr int kSnakeEntityType = 3001;

// Every test gets its own start-up world, run up to the main procedure, and a roster with at least
// one entry. Game states go in through Fire, and results are read back from the roster, the
// current mode and the framework's components.
class BattleLifeCycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_World.RunToMain();
        ASSERT_TRUE(m_World.InMain());
        // A fatal failure here keeps the test body from running, so the tests use m_Roster without
        // checking it again.
        ASSERT_NE(FakeAIManager::Instance, nullptr);
        m_Roster = FakeAIManager::Instance;
        m_Roster->Start = true;
        // RosterScore reads front(), which needs a non-empty list.
        m_Roster->FakeAIDataList().push_back(std::make_shared<FakeAIData>());
    }

    // Fires the state queued, as the screens do, and runs one frame to deliver it.
    void Fire(GameState state) {
        m_World.Framework().Event().Fire(nullptr, GameStateChangeEventArgs::Create(state));
        Frames(1);
    }
    void Frames(int count) {
        // The count falls each time RunUntil asks the predicate: for 3 it answers false, false,
        // true. Zero or less ends at the first question.
        int left = count;
        m_World.RunUntil([&left] { return --left <= 0; });
    }
    int RosterScore() const { return m_Roster->FakeAIDataList().front()->Score; }
    // Null while no battle runs, which is how the second test recognises the return home.
    const GameBase* Current() {
        return m_World.Framework().Procedure().GetProcedure<ProcedureMain>()->Modes().Current();
    }

    testing::StartupTestWorld m_World{testing::StartupTestWorld::EndAtMain{}};
    FakeAIManager* m_Roster = nullptr;
};

TEST_F(BattleLifeCycleTest, StartThenTheLoadingScreensRestartTicksTheScoreOnce) {
    GameService::Instance().SetCurrentMode(GameMode::Survival);
    Fire(GameState::StartGame);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->GetGameMode(), GameMode::Survival);
    EXPECT_EQ(RosterScore(), 10) << "the first score tick comes at once";
    // A non-zero stage makes the reset visible; left at 0, the check after the restart would prove
    // nothing.
    GameService::Instance().SurvivalStage = 2;

    Fire(GameState::ReStart);
    EXPECT_TRUE(GameService::Instance().IsInGame);
    EXPECT_EQ(GameService::Instance().SurvivalStage, 0) << "the restart resets survival before the snakes move";
    // The expected 20 is the 10 from the start plus one more tick. If the start's ticker survived
    // beside the restart's, the score would go past it.
    Frames(60);
    EXPECT_EQ(RosterScore(), 20) << "one score tick a second, not two";
}

TEST_F(BattleLifeCycleTest, BackToMainWhileSnakesLoadHidesThemAndTheirSegmentsAndCancelsOnlyTheBattlesTimers) {
    timer::TimerScheduler& timers = *GameEntryBase::Timer;
    // Taken before the battle starts, so the battle's own timers are not in it. Being above zero,
    // it also exposes a return home that cancels every timer: the count would then be 0, not idle.
    const int idle = timers.RunningCount();  // the command queue's tick and the other services' timers
    ASSERT_GT(idle, 0);
    GameService::Instance().SetCurrentMode(GameMode::Endless);
    Fire(GameState::StartGame);

    appfw::EntityComponent& entities = *GameEntryBase::Entity;
    const auto showAI = [&entities] {
        return EntityExtension::ShowAIEntity(
            entities, SnakeEntityDataNew::Create(EntityExtensionBase::GenerateSerialId(&entities), kSnakeEntityType,
                                                 std::make_shared<FakeAIData>()));
    };
    const int loading = showAI();
    ASSERT_NE(loading, 0);
    int reborn = 0;
    // Zero works as "never ran" because a successful show returns a non-zero id.
    BattleTimers::Once(0.5f, [&] { reborn = showAI(); });  // an AI reborn delay still pending
    // The load may already have finished, so either state is accepted.
    ASSERT_TRUE(entities.IsLoadingEntity(loading) || entities.HasEntity(loading));
    ASSERT_NE(PoolComponent::Instance.Get(), nullptr);
    SnakeBodyEntity* segment = PoolComponent::Instance->CreateSnakeBodyEntity(0);
    ASSERT_NE(segment, nullptr);
    // The raw pointer would dangle if the segment were destroyed; the Ref then yields null, so the
    // check after the return home can tell destroyed from parked.
    const engine::Ref<SnakeBodyEntity> lent(*segment);

    Fire(GameState::BackToMain);
    EXPECT_EQ(Current(), nullptr);
    ASSERT_NE(lent.Get(), nullptr) << "a segment goes back to its pool, it is not destroyed";
    EXPECT_FALSE(lent->gameObject().ActiveSelf()) << "segments still lent out go back to the pool";
    EXPECT_FALSE(entities.IsLoadingEntity(loading));
    EXPECT_FALSE(entities.HasEntity(loading));
    EXPECT_EQ(timers.RunningCount(), idle) << "the battle's timers go, every other timer keeps running";

    // At the 60 frames a second the first test counts on, the 0.5 s delay would end after about 30
    // frames, so 120 leave ample time for a surviving timer or a late load to show a snake.
    Frames(120);
    EXPECT_EQ(reborn, 0) << "no AI snake is shown after the return home";
    EXPECT_FALSE(entities.HasEntity(loading));
    EXPECT_TRUE(entities.GetAllLoadedEntities().empty());
    EXPECT_TRUE(entities.GetAllLoadingEntityIds().empty());
}

}  // namespace
}  // namespace qk::main
