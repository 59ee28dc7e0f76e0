// Score gains and power-ups on shown snakes: the player's and the computer's multipliers, the score a
// show carries over from the roster, and power-up timers (re-pickup ends and restarts in full, the death
// clear or their own timers end them all, a timer of an earlier life never reaches the snake shown again).
#include <gtest/gtest.h>

#include "framework/core/QKNotification.h"
#include "game/battle/AIEntity.h"
#include "game/battle/PlayerEntity.h"
#include "game/battle/SnakeData.h"
#include "game/data/ConstantNotification.h"
#include "game/battle/BattleTuning.h"
#include "runtime/engine/physics/CircleCollider2D.h"
#include "tests/game/battle/SnakeTestWorld.h"

namespace qk::main::testing {
namespace {

using SnakeScore = SnakeWorld;

// The two ids differ because some tests have the player's and a computer snake shown at the same
// time in one world.
constexpr int PlayerId = -1;
constexpr int AIId = -2;

TEST_F(SnakeScore, GainsAreMultipliedByModeAndScoreX5) {
    struct Case {
        GameMode mode;
        bool player;
        bool scoreX5;
        float gain;
        float expectedScore;
    };
    // The player's two factors add up instead of multiplying: a gain of 6 in the time limit mode
    // with score x5 is 6 x (2 + 5) = 42, not 6 x 10 = 60. The last case has a computer snake take
    // the same pickup and still gain only 6.
    const Case cases[] = {
        {GameMode::Endless, true, false, 6, 6},     {GameMode::TimeLimit, true, false, 6, 12},
        {GameMode::Endless, true, true, 6, 30},     {GameMode::TimeLimit, true, true, 6, 42},  // 3 x 2 x 7
        {GameMode::TeamMode, false, false, 6, 24},  {GameMode::Endless, false, true, 6, 6},
    };
    for (const Case& c : cases) {
        GameService::Instance().SetCurrentMode(c.mode);
        // One branch is cast to the base so that both sides of the conditional have a common type
        // and the reference binds to the shown snake itself.
        BaseCharacterEntity& snake = c.player ? static_cast<BaseCharacterEntity&>(ShowSnake<PlayerEntity>(PlayerId))
                                              : ShowSnake<AIEntity>(AIId);
        const float start = snake.m_Score;  // the score x5 pickup's own row score comes first
        if (c.scoreX5) snake.EatProp(3);
        // Read after the pickup, so the points the pickup itself brings stay out of the gain being
        // checked.
        const float afterPickup = snake.m_Score;
        snake.AddScore(c.gain, true);
        EXPECT_FLOAT_EQ(snake.m_Score - afterPickup, c.expectedScore) << static_cast<int>(c.mode) << " x5 " << c.scoreX5;
        // The player's running total counts from the show, so it is compared with the start value
        // and takes in both the pickup's points and the gain.
        if (c.player) {
            EXPECT_FLOAT_EQ(static_cast<PlayerEntity&>(snake).m_CurrentScore, snake.m_Score - start);
        }
        snake.OnHide(false, nullptr);
    }
}

TEST_F(SnakeScore, LossesAreNotMultipliedAndScoreNeverGoesBelowZero) {
    GameService::Instance().SetCurrentMode(GameMode::TimeLimit);
    PlayerEntity& snake = ShowSnake<PlayerEntity>(PlayerId, 100);
    // This mode doubles gains, so a loss treated the same way would leave 40 here, not 70.
    snake.AddScore(-30, true);
    EXPECT_FLOAT_EQ(snake.m_Score, 70);
    snake.AddScore(-500, true);
    EXPECT_FLOAT_EQ(snake.m_Score, 0);
    // The roster entry follows the clamped score: it holds 0, not 70 - 500 = -430.
    EXPECT_EQ(snake.Roster()->Score, 0);
}

TEST_F(SnakeScore, AShowCarriesTheRosterScoreOverUnmultiplied) {
    GameService::Instance().SetCurrentMode(GameMode::TimeLimit);
    PlayerEntity& snake = ShowSnake<PlayerEntity>(PlayerId, 300);
    // Both lives share this one entry, so an error in carrying the score over would compound:
    // doubling at each show would give 600, then 1200.
    auto roster = std::make_shared<FakeAIData>(*snake.Roster());
    // Revived twice: the score stays what the roster holds.
    for (int life = 0; life < 2; ++life) {
        snake.OnHide(false, nullptr);
        Show(snake, PlayerId, roster);
        EXPECT_FLOAT_EQ(snake.m_Score, 300) << "life " << life;
        EXPECT_EQ(roster->Score, 300);
    }
    // A computer snake of the team mode takes its entry's score four times over.
    GameService::Instance().SetCurrentMode(GameMode::TeamMode);
    // The team mode factor does apply at the show of a computer snake: 300 x 4 = 1200.
    EXPECT_FLOAT_EQ(ShowSnake<AIEntity>(AIId, 300).m_Score, 1200);
}

TEST_F(SnakeScore, RetakingAPowerUpEndsItAndRestartsItInFull) {
    const BattleTuning& tuning = BattleTuning::Instance();
    PlayerEntity& snake = ShowSnake<PlayerEntity>(PlayerId);
    const float base = snake.MoveSpeed;
    snake.EatProp(1);
    EXPECT_FLOAT_EQ(snake.MoveSpeed, base + tuning.PropOfSpeedUp);
    RunTimers(6.0f);
    snake.EatProp(1);  // 2 s left of the first: ended, then a new 8 s
    EXPECT_FLOAT_EQ(snake.MoveSpeed, base + tuning.PropOfSpeedUp) << "never stacked";
    // That is 13.9 s after the first pickup, whose 8 s would have ended 5.9 s ago; a timer left
    // over from it would have taken the bonus off by now.
    RunTimers(7.9f);
    EXPECT_TRUE(snake.HasBuff(1));
    EXPECT_FLOAT_EQ(snake.MoveSpeed, base + tuning.PropOfSpeedUp);
    RunTimers(0.2f);
    EXPECT_FALSE(snake.HasBuff(1));
    EXPECT_FLOAT_EQ(snake.MoveSpeed, base);

    // The checks place the invincible period between 2 and 2.6 s. At the first one 4 s have passed
    // since the first pickup, so only the second can still be holding it.
    snake.EatProp(5);
    RunTimers(2.0f);
    snake.EatProp(5);  // invincible until the new period's end
    RunTimers(2.0f);
    EXPECT_TRUE(snake.Invincible());
    RunTimers(0.6f);
    EXPECT_FALSE(snake.Invincible());

    // An ended turn power-up adds nothing at the next score change.
    snake.EatProp(6);
    EXPECT_FLOAT_EQ(snake.TurnSpeed, 4.4f + tuning.PropOfTurnSpeedUp);
    RunTimers(8.1f);
    snake.AddScore(1, false);
    EXPECT_FLOAT_EQ(snake.TurnSpeed, 4.4f);
}

TEST_F(SnakeScore, EveryPowerUpIsUndoneByTheDeathClearOrItsOwnTimer) {
    const BattleTuning& tuning = BattleTuning::Instance();
    AIEntity& snake = ShowSnake<AIEntity>(AIId);
    const float speed = snake.MoveSpeed;
    const float turn = snake.TurnSpeed;
    // The magnet shows in the radius of the food finder's collider. The same snake object serves
    // both rounds, so this reference stays good for the second.
    const engine::CircleCollider2D& finder = *snake.GetComponent<SnakeData>()->FoodFinderCollider;
    for (const bool deathClear : {true, false}) {
        // The first round ends by hiding the snake, so the second has to show it again. Speed and
        // turn are still compared with the values of the first show.
        if (!deathClear) Show(snake, AIId, std::make_shared<FakeAIData>());
        for (const int prop : {1, 3, 4, 5, 6}) snake.EatProp(prop);
        EXPECT_FLOAT_EQ(finder.Radius(), tuning.PropOfCiTieMin + tuning.PropOfCiTie);
        EXPECT_TRUE(snake.PowerUps().m_MultiScore);
        // The timer branch is a single tick of 60 s, so all the timers come due within the same
        // tick.
        if (deathClear)
            snake.ClearPropTimers();
        else
            RunTimers(60.0f);  // past every row's duration
        const char* ending = deathClear ? "death clear" : "own timers";
        EXPECT_FLOAT_EQ(snake.MoveSpeed, speed) << ending;
        EXPECT_FLOAT_EQ(snake.TurnSpeed, turn) << ending;
        EXPECT_FALSE(snake.PowerUps().m_MultiScore) << ending;
        EXPECT_FALSE(snake.Invincible()) << ending;
        EXPECT_FLOAT_EQ(finder.Radius(), tuning.PropOfCiTieMin) << ending;
        // The scheduler holds the timers of the whole world, so zero means that the death clear
        // stopped them and did not just reset their effects.
        EXPECT_EQ(m_Timer.RunningCount(), 0) << ending;
        EXPECT_TRUE(snake.PowerUps().m_PropTimerDic.empty()) << ending;
        for (const int prop : {1, 3, 4, 5, 6}) EXPECT_FALSE(snake.HasBuff(prop)) << prop << " " << ending;
        snake.OnHide(false, nullptr);
    }
}

TEST_F(SnakeScore, ATimerOfAnEarlierLifeNeverReachesTheSnakeShownAgain) {
    AIEntity& snake = ShowSnake<AIEntity>(AIId);
    snake.EatProp(6);
    snake.OnHide(false, nullptr);
    Show(snake, AIId, std::make_shared<FakeAIData>());
    // Read after the new show and compared 10 s later, past the 8 s of the turn power-up: an old
    // timer taking its bonus off would lower this value.
    const float turn = snake.TurnSpeed;
    RunTimers(10.0f);
    EXPECT_FLOAT_EQ(snake.TurnSpeed, turn);
}

TEST_F(SnakeScore, TheBattleStartNoticeMakesEverySnakeInvincible) {
    GameService::Instance().mStartGameBuff = StartGameBuff::BetterVision;
    PlayerEntity& player = ShowSnake<PlayerEntity>(PlayerId);
    AIEntity& ai = ShowSnake<AIEntity>(AIId);
    // The notice is delivered inside the call, so its effects can be checked without running a
    // frame.
    QKNotification::PushNow(this, Constant::Notification::EventId_Battle, Constant::Notification::EatInvincibleProp, 5);
    EXPECT_TRUE(player.Invincible());
    EXPECT_TRUE(ai.Invincible());
    EXPECT_TRUE(player.HasBuff(2)) << "the bought start bonus: better vision for the player";
    EXPECT_FALSE(ai.HasBuff(2));
    // The bought bonus is used up by the notice, so a second notice could not grant it again.
    EXPECT_EQ(GameService::Instance().mStartGameBuff, StartGameBuff::None);
    // Hidden snakes hear nothing more.
    player.OnHide(false, nullptr);
    ai.OnHide(false, nullptr);
    // No timer has run since the first notice, so the checks below also need the hide itself to
    // have ended the earlier invincibility.
    QKNotification::PushNow(this, Constant::Notification::EventId_Battle, Constant::Notification::EatInvincibleProp, 5);
    EXPECT_FALSE(player.Invincible());
    EXPECT_FALSE(ai.Invincible());
}

TEST_F(SnakeScore, NothingButInvincibilityIsTakenBeforeTheBattleRuns) {
    // Set after the world's SetUp, which turns it on; the next test's SetUp turns it on again.
    GameService::Instance().CanMove = false;
    for (const bool player : {true, false}) {
        BaseCharacterEntity& snake = player ? static_cast<BaseCharacterEntity&>(ShowSnake<PlayerEntity>(PlayerId))
                                            : ShowSnake<AIEntity>(AIId);
        const float speed = snake.MoveSpeed;
        // Each of these three would leave a trace if taken: speed and points from the power-up,
        // points from the food, gold from the coin.
        snake.EatProp(1);
        snake.EatFood(101, 3);
        snake.GetCoin();
        EXPECT_FLOAT_EQ(snake.MoveSpeed, speed);
        EXPECT_FLOAT_EQ(snake.m_Score, 0);
        EXPECT_EQ(snake.GetGoldNum(), 0);
        snake.EatProp(5);
        EXPECT_TRUE(snake.Invincible());
        snake.OnHide(false, nullptr);
    }
}

}  // namespace
}  // namespace qk::main::testing
