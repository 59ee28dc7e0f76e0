// Eating through the food finder with the real entity component and pickups: a pickup touched by the
// finder gives the owner its food, coin or power-up and flies into the finder; before the battle runs it
// is consumed without gain.
#include <gtest/gtest.h>

#include <memory>

#include "framework/core/AssetUtility.h"
#include "framework/core/EntityExtensionBase.h"
#include "game/battle/AIEntity.h"
#include "game/battle/EntityShows.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/PropsMgr.h"
#include "game/battle/SnakeServices.h"
#include "game/data/DataRowTypes.h"
#include "game/data/GameTables.h"
#include "game/battle/BattleTuning.h"
#include "tests/game/battle/PropsTestWorld.h"
#include "tests/game/battle/SnakeTestWorld.h"

namespace qk::main::testing {
namespace {

// Runs a real AI snake against real pickups and measures what its owner gains. SetUp loads the
// templates, registers components and sets the global timer, object pool and food lookup before
// the snake is shown, then runs two frames and fetches it by id. Each test drops a pickup on the
// head with AddOnHead, lets three frames pass and compares score, gold, speed or the eaten list.
// GameService's CanMove is the switch between the two tests: SetUp turns it on, and the second
// test turns it off before placing its pickup.
class FoodFinderTest : public ::testing::Test, protected PropsTestWorld {
protected:
    void SetUp() override {
        ASSERT_TRUE(Problems().empty()) << Problems().front();
        PreloadTemplates();
        ASSERT_NE(m_Assets.LoadNow<engine::ObjectTemplate>(AssetUtility::GetEntityAsset("Snake/Snake", false)), nullptr);
        GameStartup::RegisterComponents(m_Registry, m_Assets);
        GameEntryBase::Timer = &m_Timer;
        GameEntryBase::ObjectPool = &m_ObjectPools;
        SnakeServices::Instance().GetFoodInfo = [](int id) { return GameTables::Find<QKFoodInfo>(id); };
        m_PoolTemplate = InstantiateSegmentPool(m_Assets, m_Registry, m_Loop.ActiveScene());
        ASSERT_NE(m_PoolTemplate, nullptr);
        GameService::Instance().CanMove = true;
        const int id = EntityExtension::ShowAIEntity(
            m_Entities, SnakeEntityDataNew::Create(EntityExtensionBase::GenerateSerialId(&m_Entities), 3001,
                                                   std::make_shared<FakeAIData>()));
        Frames(2);
        m_Snake = dynamic_cast<AIEntity*>(m_Entities.GetEntity(id));
        ASSERT_NE(m_Snake, nullptr);
    }
    // The snake's timers live on this fixture's scheduler, which goes before the world's entities do.
    void TearDown() override {
        // Loaded and still loading entities are hidden by separate calls, so a show that has not
        // finished is covered too.
        m_Entities.HideAllLoadedEntities();
        m_Entities.HideAllLoadingEntities();
    }

    // A pickup of that kind right on the snake's head, at full size at once.
    int AddOnHead(BuffType buffType, int buffId, int scoreFactor) {
        // Returns the id instead of a pointer, since the pickup may be gone by the time a test
        // looks for it.
        return PropsMgr::Instance().AddProps(buffId, FoodBirthType::FromMap, buffType,
                                             m_Snake->GetSnakeHead()->transform().Position(), {}, 1.0f, scoreFactor,
                                             true);
    }

    timer::TimerScheduler m_Timer;
    std::unique_ptr<engine::ObjectTemplate> m_PoolTemplate;
    AIEntity* m_Snake = nullptr;
};

TEST_F(FoodFinderTest, ATouchedPickupIsEatenByItsKind) {
    const BattleTuning& tuning = BattleTuning::Instance();
    // Expected scores are read from the tables, so they follow the data; food 1 and power-up 1
    // share an id but are rows of different tables.
    const int foodScore = GameTables::Find<QKFoodInfo>(1)->Score();
    const int speedScore = GameTables::Find<QKPropInfo>(1)->Score();
    struct Case {
        BuffType kind;
        int buffId;
        int scoreFactor;
        float score;
        int gold;
        float speedGain;
    };
    // The food's factor of 3 must multiply its table score, while the coin must add gold and leave
    // the score unchanged.
    const Case cases[] = {{BuffType::Food, 1, 3, 3.0f * static_cast<float>(foodScore), 0, 0.0f},
                          {BuffType::Skill, 1, 1, static_cast<float>(speedScore), 0, tuning.PropOfSpeedUp},
                          {BuffType::Coin, 7, 1, 0.0f, tuning.CoinValue, 0.0f}};
    for (const Case& c : cases) {
        // One snake goes through the cases in turn, so gains are measured as differences from
        // these values and not as totals.
        const float score = m_Snake->m_Score;
        const int gold = m_Snake->GetGoldNum();
        const float speed = m_Snake->MoveSpeed;
        const int id = AddOnHead(c.kind, c.buffId, c.scoreFactor);
        Frames(3);
        const PropsEntity* pickup = PropsMgr::Instance().GetPropsEntity(id);
        // Either outcome counts as eaten: the entity is already gone, or it still exists but is
        // marked dead.
        EXPECT_TRUE(pickup == nullptr || pickup->IsDead()) << "kind " << static_cast<int>(c.kind) << " eaten";
        EXPECT_FLOAT_EQ(m_Snake->m_Score - score, c.score) << static_cast<int>(c.kind);
        EXPECT_EQ(m_Snake->GetGoldNum() - gold, c.gold) << static_cast<int>(c.kind);
        EXPECT_FLOAT_EQ(m_Snake->MoveSpeed - speed, c.speedGain) << static_cast<int>(c.kind);
        // Keeps timers started by this case, such as the speed power-up's, from firing during the
        // next one.
        m_Snake->ClearPropTimers();
    }
    // The message calls front() on the error list, which is fine because gtest evaluates it only
    // when the check fails, and then the list has an entry.
    EXPECT_TRUE(m_Log.Errors().empty()) << m_Log.Errors().front();
}

TEST_F(FoodFinderTest, BeforeTheBattleRunsAPickupIsConsumedWithoutGain) {
    // Must come before the pickup is placed, because SetUp left it true and the snake would gain
    // from the touch.
    GameService::Instance().CanMove = false;
    // A factor of 5 makes a wrongly granted score larger and plain to see against the expected 0.
    const int id = AddOnHead(BuffType::Food, 1, 5);
    Frames(3);
    const PropsEntity* pickup = PropsMgr::Instance().GetPropsEntity(id);
    EXPECT_TRUE(pickup == nullptr || pickup->IsDead());
    EXPECT_FLOAT_EQ(m_Snake->m_Score, 0.0f);
    EXPECT_TRUE(m_Snake->EatenFoodIds.empty());
}

}  // namespace
}  // namespace qk::main::testing
