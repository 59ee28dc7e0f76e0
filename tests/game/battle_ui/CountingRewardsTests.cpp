// The results screen's formulas as tables: the battle's coins by mode, place, kills and picked-up coins
// (the worked examples among them), the survival league's points, and the battle clock and token that
// measure a battle and book it once.
#include <gtest/gtest.h>

#include <climits>

#include "framework/core/GameEntryBase.h"
#include "game/battle/BattleSession.h"
#include "game/battle/GameService.h"
#include "game/battle_ui/CountingRewards.h"

namespace qk::main {
namespace {

// Checks the arithmetic behind the results screen by feeding rows of inputs to pure formulas and
// comparing the numbers that come back. The reward test also sets the mode and team place on the
// shared GameService, because ComputeBattleReward takes them from there and not as arguments. The
// session tests use a local BattleSession, where Begin has to come before a duration or a booking
// means anything.
TEST(CountingRewardsTest, TheBattlesCoinsByModePlaceKillsAndPickedUpCoins) {
    struct Case {
        const char* name;
        GameMode mode;
        int teamRank;
        int kill;
        int rank;
        int coins;
        int allGold;
        int adCoins;
    };
    // In the first row 4 kills pay 3 each and place 5 pays 50, so 37 + 12 + 50 = 99. The advert
    // amount is four times the total, here 396, until it saturates at INT_MAX. The second row's 3
    // coins are lifted to the floor of 50.
    const Case cases[] = {
        {"worked example: place 5, 4 kills, 37 coins", GameMode::Endless, 0, 4, 5, 37, 99, 396},
        {"worked example: place 85, nothing", GameMode::Endless, 0, 0, 85, 3, 50, 200},
        {"nothing at all is raised to 50", GameMode::TimeLimit, 0, 0, 100, 0, 50, 200},
        {"exactly 50 stays 50", GameMode::SpeedMode, 0, 0, 80, 50, 50, 200},
        {"no place known earns no place bonus", GameMode::Endless, 0, 10, 100, 40, 70, 280},
        {"first place", GameMode::Endless, 0, 0, 1, 10, 70, 280},
        {"survival kills pay 5", GameMode::Survival, 0, 6, 1, 20, 110, 440},
        {"team: kills pay nothing, the team place does", GameMode::TeamMode, 1, 9, 2, 10, 55, 220},
        {"team: third team, eighth player", GameMode::TeamMode, 3, 0, 8, 40, 58, 232},
        {"a huge pick-up saturates", GameMode::Endless, 0, 0, 1, INT_MAX, INT_MAX, INT_MAX},
    };
    GameService& game = GameService::Instance();
    for (const Case& c : cases) {
        game.SetCurrentMode(c.mode);
        game.mTeamRank = c.teamRank;
        const BattleReward reward = ComputeBattleReward(game, c.kill, c.rank, c.coins);
        EXPECT_EQ(reward.allGold, c.allGold) << c.name;
        EXPECT_EQ(reward.mCoinNumber, c.adCoins) << c.name;
    }
    // The loop leaves the last row's mode and team place on the process-wide service, so the state
    // is reset before another test can see it.
    GameEntryBase::ResetProcessState();
}

TEST(CountingRewardsTest, TheLeaguePointsOfASurvivalBattle) {
    struct Case {
        int currRank;
        int kill;
        int place;
        LeagueResult expected;
    };
    // Expected values are fee, kill points, place points and total, with total = kills + place -
    // fee: rank 3 pays (3 - 1) * 10 = 20, 5 kills give 15 and place 7 gives 40, hence 35. The
    // later rows sit on both sides of the place steps, such as 19 and 20 or 49 and 50.
    const Case cases[] = {
        {3, 5, 7, {20, 15, 40, 35}},   // the worked example
        {1, 0, 1, {0, 0, 100, 100}},   // rank 1 pays no entry fee
        {5, 0, 60, {40, 0, 0, -40}},   // a total below zero
        {2, 1, 4, {10, 3, 60, 53}},    {4, 2, 5, {30, 6, 40, 16}},   {4, 0, 19, {30, 0, 30, 0}},
        {1, 0, 20, {0, 0, 20, 20}},    {1, 0, 29, {0, 0, 20, 20}},   {1, 0, 30, {0, 0, 10, 10}},
        {1, 0, 49, {0, 0, 10, 10}},    {1, 0, 50, {0, 0, 0, 0}},     {1, 0, 100, {0, 0, 0, 0}},
        {0, 0, 2, {0, 0, 60, 60}},     // a rank below 1 pays nothing, never a negative fee
    };
    for (const Case& c : cases) {
        const LeagueResult result = ComputeLeagueResult(c.currRank, c.kill, c.place);
        EXPECT_EQ(result.entryFee, c.expected.entryFee) << c.currRank << "/" << c.kill << "/" << c.place;
        EXPECT_EQ(result.killPoints, c.expected.killPoints) << c.currRank << "/" << c.kill << "/" << c.place;
        EXPECT_EQ(result.placePoints, c.expected.placePoints) << c.currRank << "/" << c.kill << "/" << c.place;
        EXPECT_EQ(result.total, c.expected.total) << c.currRank << "/" << c.kill << "/" << c.place;
    }
}

TEST(BattleSessionTest, TheDurationIsRoundedHalfToEvenClampedAtZeroAndZeroWithoutAStart) {
    BattleSession session;
    EXPECT_EQ(session.DurationSeconds(100.0), 0) << "no battle began";
    session.Begin(10.0);
    struct Case {
        double now;
        int seconds;
    };
    // With a start at 10.0, 11.5 and 12.5 both give 2, since 1.5 and 2.5 each round to the even
    // neighbour. A clock at 5.0, before the start, gives 0, and 1e300 must not overflow the int.
    const Case cases[] = {{10.0, 0}, {5.0, 0}, {10.4, 0}, {10.5, 0}, {11.5, 2}, {12.5, 2}, {13.6, 4}, {1e300, INT_MAX}};
    for (const Case& c : cases) EXPECT_EQ(session.DurationSeconds(c.now), c.seconds) << c.now;
}

TEST(BattleSessionTest, EachBattleIsBookedOnceAndNothingBeforeTheFirst) {
    BattleSession session;
    EXPECT_FALSE(session.TryBook()) << "no battle to book";
    session.Begin(0.0);
    const auto first = session.Token();
    // A begun battle has a nonzero token, and the next Begin must change it; the test does not
    // depend on the actual values.
    EXPECT_NE(first, 0u);
    EXPECT_TRUE(session.TryBook());
    EXPECT_FALSE(session.TryBook());
    EXPECT_FALSE(session.TryBook());
    session.Begin(30.0);
    EXPECT_NE(session.Token(), first);
    EXPECT_TRUE(session.TryBook());
    EXPECT_FALSE(session.TryBook());
}

}  // namespace
}  // namespace qk::main
