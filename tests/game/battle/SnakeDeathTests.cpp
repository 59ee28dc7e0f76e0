// A death's course through the real entity component: the blink, the coin at the head and the body
// sampled into food one frame after it, the entity hidden after the be-killed reaction (the player's
// already at its hand-off), the death effect hidden 3 s after it showed; the body turned into food once
// per death; the revive at the hand-off that the dying snake no longer disturbs.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/battle/AIEntity.h"
#include "game/battle/DeadEffect.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/PropsEntity.h"
#include "game/battle/PropsMgr.h"
#include "game/battle/SnakeData.h"
#include "game/data/ProjectLayers.h"
#include "game/data/events/GameStateChangeEventArgs.h"
#include "game/battle/BattleTuning.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "tests/game/battle/DeathTestWorld.h"

namespace qk::main::testing {
namespace {

constexpr int SampledOfNine = 3;  // segments 0, 4 and 8 of a 54-scale snake

struct TimelineCase {
    const char* name;
    bool player;
    float blinkStart;  // s after the death
    float hiddenAt;    // s after the death: the hand-off for the player, the be-killed reaction's end else
};

class DeathTimeline : public DeathWorld, public ::testing::WithParamInterface<TimelineCase> {};

TEST_P(DeathTimeline, BlinksDropsCoinAndFoodThenHides) {
    const TimelineCase& c = GetParam();
    BaseCharacterEntity* snake = c.player ? static_cast<BaseCharacterEntity*>(ShowSnake<PlayerEntity>(0, 1))
                                          : ShowSnake<AIEntity>(0, 2);
    ASSERT_NE(snake, nullptr);
    const int id = snake->EntityId();
    Frames(9);
    ASSERT_EQ(snake->Body().Count(), 9);
    const engine::Vector3 head = snake->GetSnakeHead()->transform().Position();
    m_Log.Clear();

    MarkTime();
    snake->Dead();
    EXPECT_EQ(Shown("Effect/SnakeDeath"), 1);
    EXPECT_FALSE(GameService::Instance().mSnakesEntity.contains(id));
    if (c.blinkStart > 0.0f) {
        RunTo(c.blinkStart - 0.05f);
        EXPECT_FLOAT_EQ(snake->Looks().hideValue, 1.0f) << "the player's snake waits before it blinks";
    }
    const float blink[] = {0.0f, 1.0f, 0.0f, 1.0f};
    for (int step = 0; step < 4; ++step) {
        RunTo(c.blinkStart + 0.05f + 0.1f * static_cast<float>(step));
        EXPECT_FLOAT_EQ(snake->Looks().hideValue, blink[step]) << "blink step " << step;
    }
    EXPECT_EQ(snake->Body().Count(), 9) << "the body stays until the blink ends";
    EXPECT_TRUE(PropsMgr::Instance().Props().empty());

    RunTo(c.blinkStart + 0.45f);
    EXPECT_FLOAT_EQ(snake->Looks().hideValue, 0.0f);
    EXPECT_FALSE(snake->transform().Find("SnakeHead/Expression/Eyes")->gameObject().ActiveSelf());
    EXPECT_EQ(snake->Body().Count(), 0);
    EXPECT_EQ(snake->Death().mBodyPos.size(), SampledOfNine) << "the food the trail gets, one per sample";
    ASSERT_EQ(PropsMgr::Instance().Props().size(), 1u) << "one coin, at the head";
    const PropsEntity* coin = PropsMgr::Instance().Props().begin()->second.Get();
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->mPropsData->BuffID, 7);
    EXPECT_EQ(coin->mPropsData->BuffType, BuffType::Skill);
    EXPECT_EQ(coin->mPropsData->BirthType, FoodBirthType::FromPlayer);
    EXPECT_FLOAT_EQ(coin->transform().Position().x, head.x);
    EXPECT_FLOAT_EQ(coin->transform().Position().y, head.y);

    RunTo(c.hiddenAt - 0.1f);
    EXPECT_TRUE(m_Entities.HasEntity(id));
    RunTo(c.hiddenAt + 0.1f);
    EXPECT_FALSE(m_Entities.HasEntity(id));
    EXPECT_EQ(m_Log.Has(engine::LogType::Warning, "'111'"), c.player) << "the revive offer is asked for";

    RunTo(2.9f);
    EXPECT_EQ(Shown("Effect/SnakeDeath"), 1);
    RunTo(3.1f);
    EXPECT_EQ(Shown("Effect/SnakeDeath"), 0);
    EXPECT_TRUE(m_Log.Errors().empty()) << m_Log.Errors().front();
}

// The player's body turns into food 0.25 s + 4 x 0.1 s + one frame after the death; its hand-off 1.5 s later.
const TimelineCase kTimelines[] = {
    {"ComputerSnake", false, 0.0f, 2.5f},
    {"PlayersSnake", true, 0.25f, 0.25f + 0.4f + 1.0f / 60.0f + 1.5f},
};
INSTANTIATE_TEST_SUITE_P(Snakes, DeathTimeline, ::testing::ValuesIn(kTimelines),
                         [](const auto& info) { return std::string(info.param.name); });

using SnakeDeath = DeathWorld;

TEST_F(SnakeDeath, TheBodyTurnsIntoFoodOncePerDeathAndNeverWhileAlive) {
    PlayerEntity* snake = ShowSnake<PlayerEntity>(0, 1);
    ASSERT_NE(snake, nullptr);
    Frames(9);
    snake->HideMyBody();
    EXPECT_EQ(snake->Body().Count(), 9) << "a living snake keeps its body";

    // A death effect's particles stopping first: the blink's own turn then finds it done.
    engine::GameObject& particles = m_Loop.ActiveScene().CreateGameObject("DeathParticles");
    DeadEffect& hook = particles.AddComponent<DeadEffect>();
    hook.bodyEntity = *snake;
    snake->Dead();
    hook.OnParticleSystemStopped();
    EXPECT_EQ(snake->Death().mBodyPos.size(), SampledOfNine);
    MarkTime();
    RunTo(1.0f);
    EXPECT_EQ(snake->Death().mBodyPos.size(), SampledOfNine) << "sampled again from an empty body";
    EXPECT_EQ(PropsMgr::Instance().Props().size(), 1u);
    RunTo(3.0f);
    const std::vector<std::string> warnings = m_Log.Warnings();
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& w) { return w.find("'111'") != std::string::npos; }),
              1)
        << "one hand-off per death";
}

TEST_F(SnakeDeath, ASnakeDyingBeforeItGrewDropsNoFoodAndStillHandsOver) {
    PlayerEntity* snake = ShowSnake<PlayerEntity>(0, 1);
    ASSERT_NE(snake, nullptr);
    snake->Dead();
    MarkTime();
    RunTo(2.3f);
    EXPECT_TRUE(snake->BodyHidden());
    EXPECT_TRUE(snake->Death().mBodyPos.empty());
    EXPECT_TRUE(m_Log.Has(engine::LogType::Warning, "'111'"));
}

TEST_F(SnakeDeath, TheDeadPlayerLeavesTheBattleAtOnceSoARevivedOneStays) {
    GameService& battle = GameService::Instance();
    PlayerEntity* first = ShowSnake<PlayerEntity>(300, 1);
    ASSERT_NE(first, nullptr);
    int playerDead = 0;
    m_Events.Subscribe(GameStateChangeEventArgs::EventId, [&](appfw::EventSender, const appfw::GameEventArgs& e) {
        if (static_cast<const GameStateChangeEventArgs&>(e).gameState == GameState::PlayerDead) ++playerDead;
    });
    const int deaths = battle.CurrentDeadTimes;
    first->Dead();
    EXPECT_FALSE(battle.Player.IsValid()) << "a revive must be able to show a new player snake";
    EXPECT_TRUE(battle.IsPlayerDead);
    EXPECT_EQ(battle.CurrentDeadTimes, deaths + 1);
    Frames(1);
    EXPECT_EQ(playerDead, 1);

    // The revive offer opens at the hand-off; a revive there shows the player's snake again at once.
    MarkTime();
    while (m_Entities.HasEntity(PlayerEntityId) && engine::Time::GetTime() - m_Mark < 2.4f) Frames(1);
    EXPECT_FALSE(m_Entities.HasEntity(PlayerEntityId));
    PlayerEntity* revived = ShowSnake<PlayerEntity>(300, 1);
    ASSERT_NE(revived, nullptr);
    EXPECT_EQ(battle.Player.Get(), revived);
    RunTo(3.5f);
    EXPECT_TRUE(m_Entities.HasEntity(PlayerEntityId)) << "the old life's reaction hid the new snake";
    EXPECT_EQ(battle.Player.Get(), revived);
    EXPECT_FALSE(revived->IsDead());
}

TEST_F(SnakeDeath, ASnakeShownAgainFromThePoolHasItsHeadAndFaceBack) {
    AIEntity* first = ShowSnake<AIEntity>(0, 2);
    ASSERT_NE(first, nullptr);
    first->Dead();
    RunSeconds(2.6f);
    ASSERT_FALSE(m_Entities.HasEntity(first->EntityId()));
    AIEntity* again = ShowSnake<AIEntity>(0, 3);
    ASSERT_EQ(again, first) << "the hidden snake is the one the pool gives back";
    EXPECT_TRUE(again->transform().Find("SnakeHead/Expression/Eyes")->gameObject().ActiveSelf());
    engine::MaterialPropertyBlock head;
    again->GetComponent<SnakeData>()->HeadSprite->GetPropertyBlock(head);
    EXPECT_FLOAT_EQ(head.GetFloat("_FloatC"), 1.0f) << "the blink left the head hidden";
}

TEST_F(SnakeDeath, TheTriggerPassKillsAHeadThatRunsIntoABody) {
    ProjectLayers::ApplyCollisions();
    AIEntity* body = ShowSnake<AIEntity>(500, 2);
    AIEntity* head = ShowSnake<AIEntity>(9000, 3, {3000.0f, 0.0f, 0.0f});
    ASSERT_TRUE(body && head);
    // A snake shown while the battle runs starts invincible; the body stretches out meanwhile, then both
    // stand still.
    RunSeconds(BattleTuning::Instance().mInvincibleTime + 0.1f);
    GameService::Instance().CanMove = false;
    ASSERT_GE(body->Body().Count(), 8);
    head->GetSnakeHead()->transform().SetPosition(body->Body().Position(7));
    Frames(1);
    EXPECT_TRUE(head->IsDead()) << "the bigger snake's head still dies on a body";
    EXPECT_FALSE(body->IsDead());
    EXPECT_EQ(body->KillCount, 1);
}

}  // namespace
}  // namespace qk::main::testing
