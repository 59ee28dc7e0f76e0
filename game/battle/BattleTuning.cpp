// The formulas that combine the battle's tuning values: turn and move speed, boost cost, reborn delay,
// camera zoom and the survival count-downs.
#include "game/battle/BattleTuning.h"

#include <algorithm>
#include <cmath>

namespace qk::main {
namespace {

constexpr float kMinimumTurnSpeed = 3.0f;
constexpr float kTeamRebornAddend = 2.0f;
constexpr float kCameraScaleUnit = 54.0f;

}  // namespace

float BattleTuning::TurnSpeedForScore(int score, bool turnPowerUp) const {
    const int tenThousands = std::max(score, 0) / 10000;
    // The exponent is one above the full ten thousands, so even a score of 0 is slowed once. With
    // the defaults that gives 5 * 0.88 = 4.4, then 3.87 at 10000 and 3.41 at 20000.
    const float slowed = SnakeTrunSpeed * std::pow(1.0f - SnakeTrunFactor, static_cast<float>(tenThousands + 1));
    // The floor applies before the bonus: at 30000 the slowed value is just under 3, so the result
    // is 3, or 5.2 with the power-up.
    return std::max(kMinimumTurnSpeed, slowed) + (turnPowerUp ? PropOfTurnSpeedUp : 0.0f);
}

float BattleTuning::MoveSpeed(GameMode mode, bool speedPowerUp) const {
    const float base = mode == GameMode::SpeedMode ? SnakeMoveSpeedMode : SnakeMoveSpeed;
    return base + (speedPowerUp ? PropOfSpeedUp : 0.0f);
}

float BattleTuning::BoostScoreLoss(float score) const {
    // With the defaults a score of 500 costs 1 rather than 0.5, and 25000 costs 25. The clamp
    // needs SpeedUpDeductionMax to be at least 1.
    return std::clamp(SpeedUpDeductionFactor * score, 1.0f, SpeedUpDeductionMax);
}

float BattleTuning::AIRebornDelay(int bodySegments, GameMode mode, int targetFrameRate) const {
    const int frameRate = targetFrameRate > 0 ? targetFrameRate : FallbackFrameRate;
    float addend = AIRebornTime;
    if (mode == GameMode::Survival) addend = AIRebornTimeInSurvival;
    else if (mode == GameMode::TeamMode) addend = kTeamRebornAddend;
    // Float division keeps part seconds: 90 segments at 60 frames per second give 1.5 s, so 22.5 s
    // with the default addend of 21.
    return static_cast<float>(bodySegments) / static_cast<float>(frameRate) + addend;
}

float BattleTuning::CameraTargetSize(float snakeScale, bool visionPowerUp) const {
    // Growth is 0 at scale 54, which yields the base size. Scale 81 gives 0.5, so 450 + 84 = 534,
    // or 675 + 140 = 815 with the vision power-up.
    const float growth = snakeScale / kCameraScaleUnit - 1.0f;
    return visionPowerUp ? CameraPropBasisSize + growth * CameraPropMagnification
                         : CameraBasisSize + growth * CameraMagnification;
}

float BattleTuning::CameraZoomStep(float currentSize, float targetSize) const {
    // A share within 0 to 1 cannot overshoot the target. At 0.02 a step from 450 toward 550 gives
    // 452.
    return currentSize + std::clamp(CameraZoomSpeed, 0.0f, 1.0f) * (targetSize - currentSize);
}

float BattleTuning::SurvivalCountdown(bool safeAreaShown, float elapsedInPhase) const {
    // Not limited at 0: a phase that runs past its count-down gives a negative value.
    return (safeAreaShown ? SafeAreaReduceCountDown : SafeAreaShowCountDown) - elapsedInPhase;
}

}  // namespace qk::main
