// Every battle mode of the shipped game soaked for a while: heads in the map or dying, body lengths in
// bounds, the roster of the mode's size, a bounded pickup count, nothing left after the way home, and a
// seed that replays to the same state (another seed does not). The long soak is the benchmark's.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "tests/game/battle/BattleSoak.h"
#include "tests/game/battle/BattleSoakRounds.h"
#include "tests/game/startup/StartupTestWorld.h"
#include "tests/support/ProcessStateGuard.h"

namespace qk::main {
namespace {

using testing::BattleSoak;

constexpr float kSoakSeconds = 40.0f;  // the benchmark soaks for minutes
constexpr float kReplaySeconds = 4.0f;
constexpr std::uint64_t kSeed = 20261219;

std::string Describe(const BattleSoak& soak) {
    std::string text = std::to_string(soak.ProblemCount()) + " problems";
    for (const std::string& problem : soak.Problems()) text += "\n  " + problem;
    return text;
}

// A fresh start-up (the same in every run) up to the battle of a mode.
// Several runs in one test each start from an empty registry and no services, as the first one does.
struct SoakRun {
    testing::StartupTestWorld world;
    BattleSoak soak{world.Engine()};
    support::ProcessStateGuard reset;  // goes first, while the world still stands

    bool Start(GameMode mode, std::uint64_t seed) { return soak.ReachMain() && soak.StartBattle(mode, seed); }
};

// The hash after kReplaySeconds of a fresh run of the mode with that seed; 0 when it did not start.
std::uint64_t ReplayHash(GameMode mode, std::uint64_t seed) {
    SoakRun run;
    if (!run.Start(mode, seed)) {
        ADD_FAILURE() << Describe(run.soak);
        return 0;
    }
    run.soak.RunSeconds(kReplaySeconds);
    return run.soak.Hash();
}

class BattleSoakTest : public ::testing::TestWithParam<GameMode> {};

TEST_P(BattleSoakTest, KeepsItsInvariantsEveryFrameLeavesNothingBehindAndReplays) {
    std::uint64_t early = 0;
    {
        SoakRun run;
        ASSERT_TRUE(run.Start(GetParam(), kSeed)) << Describe(run.soak);
        run.soak.RunSeconds(kReplaySeconds);
        early = run.soak.Hash();
        run.soak.RunSeconds(kSoakSeconds - kReplaySeconds);
        EXPECT_GT(run.soak.MostSnakes(), 1) << "the battle has AI snakes";
        EXPECT_GT(run.soak.PickupsAtStart(), 0) << "the map has pickups";
        run.soak.EndBattle();
        EXPECT_EQ(run.soak.ProblemCount(), 0) << Describe(run.soak);
    }
    EXPECT_EQ(ReplayHash(GetParam(), kSeed), early) << "the same seed replays the same battle";
}

TEST(BattleSoakSeedTest, AnotherSeedPlaysAnotherBattle) {
    EXPECT_NE(ReplayHash(GameMode::Endless, kSeed + 1), ReplayHash(GameMode::Endless, kSeed));
}

// Modes in turn, twice, on one engine as a player plays them without a restart (the square walls, the
// survival circle, the team roster; the benchmark plays all six for minutes): each battle starts and
// tears down cleanly after the one before, and once each has run nothing grows from one teardown to
// the next.
TEST(BattleSoakBackToBackTest, BattlesInTurnLeaveNoGrowthBetweenThem) {
    constexpr GameMode kModes[] = {GameMode::Endless, GameMode::Survival, GameMode::TeamMode};
    constexpr int kRounds = 2;
    constexpr float kBattleSeconds = 2.0f;
    SoakRun run;
    ASSERT_TRUE(run.soak.ReachMain()) << Describe(run.soak);
    const testing::BattleRounds played =
        testing::PlayRounds(run.soak, run.world.Engine(), kModes, kRounds, kBattleSeconds, kSeed);
    EXPECT_TRUE(played.failures.empty()) << played.failures.front();
    EXPECT_EQ(played.teardowns.size(), std::size(kModes) * kRounds);
    EXPECT_EQ(run.soak.ProblemCount(), 0) << Describe(run.soak);
    std::string grown;
    for (const std::string& line : testing::GrowthAfterFirstRound(played, std::size(kModes))) grown += "\n  " + line;
    EXPECT_TRUE(grown.empty()) << "after the first round:" << grown;
}

INSTANTIATE_TEST_SUITE_P(EveryMode, BattleSoakTest, ::testing::ValuesIn(testing::kSoakModes),
                         [](const ::testing::TestParamInfo<GameMode>& info) {
                             return "Mode" + std::to_string(static_cast<int>(info.param));
                         });

}  // namespace
}  // namespace qk::main
