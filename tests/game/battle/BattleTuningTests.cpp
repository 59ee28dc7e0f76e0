// The battle's tuning formulas with the default values, as a table of inputs and results, and the
// guard of the reborn delay against an engine that paces itself to no frame rate.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/battle/BattleTuning.h"

namespace qk::main {
namespace {

// Checks BattleTuning's formulas one row at a time. A row holds a call to make and the number it
// must give; the parameterized test builds a default BattleTuning, hands it to the row's call and
// compares, so a changed default shows up under the name of the row that fails. The clamp test
// stands outside the table because it has to set a field before it calls.
struct Formula {
    const char* Name;
    std::function<float(const BattleTuning&)> Compute;
    float Expected;
};

// Where a formula has a limit, rows sit inside and beyond it. The boost loss is a thousandth of
// the score, held between 1 and 10000: 999 gives 1 and not 0.999, 250000 gives 250, and 20000000
// gives 10000 and not 20000. Frame rates of -1 and 0 must give the same 23 as 60 does.
const Formula kFormulas[] = {
    {"TurnBelow10000", [](const BattleTuning& t) { return t.TurnSpeedForScore(9999, false); }, 4.4f},
    {"TurnAt10000", [](const BattleTuning& t) { return t.TurnSpeedForScore(10000, false); }, 3.872f},
    {"TurnFloorIs3", [](const BattleTuning& t) { return t.TurnSpeedForScore(1'000'000, false); }, 3.0f},
    {"TurnFloorPlusPowerUp", [](const BattleTuning& t) { return t.TurnSpeedForScore(1'000'000, true); }, 5.2f},
    {"TurnNegativeScoreAsZero", [](const BattleTuning& t) { return t.TurnSpeedForScore(-5, false); }, 4.4f},
    {"MoveEndless", [](const BattleTuning& t) { return t.MoveSpeed(GameMode::Endless, false); }, 400.0f},
    {"MoveSpeedMode", [](const BattleTuning& t) { return t.MoveSpeed(GameMode::SpeedMode, false); }, 600.0f},
    {"MoveSpeedModePowerUp", [](const BattleTuning& t) { return t.MoveSpeed(GameMode::SpeedMode, true); }, 760.0f},
    {"BoostLossAtLeastOne", [](const BattleTuning& t) { return t.BoostScoreLoss(999.0f); }, 1.0f},
    {"BoostLossKeepsHalves", [](const BattleTuning& t) { return t.BoostScoreLoss(1500.0f); }, 1.5f},
    {"BoostLossKeepsFractions", [](const BattleTuning& t) { return t.BoostScoreLoss(1999.0f); }, 1.999f},
    {"BoostLossAbove10000", [](const BattleTuning& t) { return t.BoostScoreLoss(10'500.0f); }, 10.5f},
    {"BoostLossShare", [](const BattleTuning& t) { return t.BoostScoreLoss(250'000.0f); }, 250.0f},
    {"BoostLossCapped", [](const BattleTuning& t) { return t.BoostScoreLoss(20'000'000.0f); }, 10000.0f},
    {"RebornEndless", [](const BattleTuning& t) { return t.AIRebornDelay(120, GameMode::Endless, 60); }, 23.0f},
    {"RebornSurvival", [](const BattleTuning& t) { return t.AIRebornDelay(120, GameMode::Survival, 60); }, 12.5f},
    {"RebornTeam", [](const BattleTuning& t) { return t.AIRebornDelay(120, GameMode::TeamMode, 30); }, 6.0f},
    {"RebornUnpacedEngine", [](const BattleTuning& t) { return t.AIRebornDelay(120, GameMode::Endless, -1); }, 23.0f},
    {"RebornZeroFrameRate", [](const BattleTuning& t) { return t.AIRebornDelay(120, GameMode::Endless, 0); }, 23.0f},
    {"CameraBaseScale", [](const BattleTuning& t) { return t.CameraTargetSize(54.0f, false); }, 450.0f},
    {"CameraDoubleScale", [](const BattleTuning& t) { return t.CameraTargetSize(108.0f, false); }, 618.0f},
    {"CameraVision", [](const BattleTuning& t) { return t.CameraTargetSize(108.0f, true); }, 955.0f},
    {"CameraZoomStep", [](const BattleTuning& t) { return t.CameraZoomStep(450.0f, 550.0f); }, 452.0f},
    {"MapWidth", [](const BattleTuning& t) { return t.MapWidth(); }, 15360.0f},
    {"MapHeight", [](const BattleTuning& t) { return t.MapHeight(); }, 15360.0f},
    {"SurvivalBeforeShow", [](const BattleTuning& t) { return t.SurvivalCountdown(false, 3.0f); }, 7.0f},
    {"SurvivalAfterShow", [](const BattleTuning& t) { return t.SurvivalCountdown(true, 3.0f); }, 37.0f},
};

class BattleTuningTest : public ::testing::TestWithParam<Formula> {};

TEST_P(BattleTuningTest, DefaultValues) {
    const BattleTuning tuning;
    // The tolerance is absolute, so it is tightest for the large results: floats near 15360 lie
    // about 0.00098 apart, which leaves room for one step of rounding.
    EXPECT_NEAR(GetParam().Compute(tuning), GetParam().Expected, 1e-3f);
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Formulas, BattleTuningTest, ::testing::ValuesIn(kFormulas),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(BattleTuningClampTest, AZoomSpeedOutsideZeroToOneIsClamped) {
    BattleTuning tuning;
    // Three times the gap of 100 would carry the size past its target to 750; held at 1, the step
    // lands on 550.
    tuning.CameraZoomSpeed = 3.0f;
    EXPECT_FLOAT_EQ(tuning.CameraZoomStep(450.0f, 550.0f), 550.0f);
    // A negative share would move away from the target, to 350; held at 0, the size stays at 450.
    tuning.CameraZoomSpeed = -1.0f;
    EXPECT_FLOAT_EQ(tuning.CameraZoomStep(450.0f, 550.0f), 450.0f);
}

}  // namespace
}  // namespace qk::main
