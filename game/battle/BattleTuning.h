// The battle's fixed numbers (speeds, lengths, radii, times, map size, camera zoom) and the formulas
// that combine them. The battle owns them; the screens above the battle read them too.
#pragma once

#include "framework/core/Singleton.h"
#include "game/data/GameMode.h"

namespace qk::main {

// The game never writes them after they are made (the --battle run and tests may set a value before a
// battle starts). Readers fetch a value at the moment of use, so that a changed default changes every
// reader at once. Units: s seconds, u world units (the same as snake positions), u/s world units per
// second. Public constructor so that tests can make their own; the game uses Instance().
class BattleTuning : public Singleton<BattleTuning> {
public:
    BattleTuning() = default;

    float SnakeTrunSpeed = 5.0f;            // start turn speed of every snake; base of the score-dependent one
    float SnakeMoveSpeed = 400.0f;          // u/s outside the speed mode, and after the speed power-up
    float SnakeMoveSpeedMode = 600.0f;      // u/s in the speed mode
    int PlayerSnakeInitLength = 9;          // body segments of a new snake, one added per frame until reached
    float SnakeBodyDistance = 0.4f;         // segment spacing: follow blend v*dt / (v*dt + this * scale)
    float SnakeSpeedUpTimes = 2.0f;         // distance multiplier while boosting
    float SnakeTrunFactor = 0.12f;          // turn-speed loss per full 10000 score
    float SnakeWalkMaxScaleTimes = 0.15f;   // upper bound of the walking scale wave along the body
    float SnakeWalkScaleStepTimes = 0.005f; // step of that wave from one segment to the next
    int SnakeModelLength = 14;              // body segments of the showcase snake
    float SnakeModelMaxShake = 0.25f;       // amplitude of the showcase snake's wiggle
    float SnakeModelShakeSpeed = 0.025f;    // step of the showcase wiggle per update
    float SnakeCreateBodySectionTime = 0.1f;  // s between segments added while growing past the start length
    int InvincibleAnimBodyIndex = 5;        // the segment that carries the invincibility animation
    float SpeedUpDeductionFactor = 0.001f;  // share of the player's score lost per full second of boosting
    float SpeedUpDeductionMax = 10000.0f;   // upper bound of that loss
    float CameraZoomSpeed = 0.02f;          // share (clamped to 0..1) of the zoom gap closed each frame
    float ExpressionIdleTimeInterval = 10.0f;  // s without an expression before the idle one plays
    float UIScoreHintInterval = 0.2f;       // minimum s between two floating score hints of the player
    int FoodRefreshInterval = 15;           // s between regenerations of a food circle
    float FoodFindCircleRadius = 9.0f;      // scan radius of an AI snake for foods and enemies
    int FoodCountOfBigRadius = 5;           // foods laid in a big food circle
    int FoodCountOfSmallRadius = 3;         // foods laid in a small food circle
    int PropOfMultiScore = 5;               // food score of a dead snake: score / segments / 7 / this
    float FoodFlyDuration = 0.3f;           // s an eaten pickup flies to the eater
    int FoodDeadTime = 20;                  // s a dropped food lives
    int FoodDeadTimeInSurvival = 10;        // the same in Survival
    float PropOfCiTie = 1.6f;               // added to the food-finder radius while the magnet runs
    float PropOfCiTieMin = 0.7f;            // food-finder radius outside the magnet
    float PropOfSpeedUp = 160.0f;           // u/s added by the speed power-up
    float PropOfTurnSpeedUp = 2.2f;         // turn speed added by the turn power-up
    int CoinValue = 10;                     // gold counted for one coin pickup
    int AICount = 8;                        // AI snakes generated when a roster is built
    float AIBackRadius = 2400.0f;           // u from the camera beyond which AI targets are dropped
    float AIRebornTime = 21.0f;             // s added to a dead AI snake's reborn delay
    float AIRebornTimeInSurvival = 10.5f;   // the same in Survival
    int MapHorizontalCount = 15;            // map tiles across
    int MapVerticalCount = 15;              // map tiles down
    float MapXScale = 1024.0f;              // u, tile width
    float MapYScale = 1024.0f;              // u, tile height
    float FoodContainerSmallRadius = 150.0f;  // u, radius of a small food circle
    float FoodContainerBigRadius = 200.0f;    // u, radius of a big food circle
    float MiniRankRefreshTime = 1.0f;       // s between refreshes of the mini ranking
    float TimeLimit = 240.0f;               // s of a time-limit battle
    float TeamTimeLimit = 180.0f;           // s of a team battle
    float TimeUpFormCountDown = 5.0f;       // s the time-up offer counts down
    float SafeAreaShowCountDown = 10.0f;    // Survival: s until the next safe area is shown
    float SafeAreaReduceCountDown = 40.0f;  // Survival: s from showing it until the border shrinks
    float SafeAreaReduceTime = 20.0f;       // s a border shrink lasts
    float Transparency = 0.2f;              // body brightness while invincible; bound of the boost glow
    float mInvincibleTime = 2.5f;           // s of invincibility from power-up 5 outside Survival
    float CameraBasisSize = 450.0f;         // base orthographic size of the battle camera
    float CameraMagnification = 168.0f;     // zoom added per unit of (snake scale / 54 - 1)
    float CameraPropBasisSize = 675.0f;     // base size while the vision power-up runs
    float CameraPropMagnification = 280.0f; // magnification while the vision power-up runs

    // The frame rate the reborn delay counts segments at when the engine paces itself to none.
    static constexpr int FallbackFrameRate = 60;

    // A snake's turn speed once its score is known: max(3, SnakeTrunSpeed * (1 - SnakeTrunFactor)^(w + 1))
    // with w the full 10000s of the score (none below 0), plus PropOfTurnSpeedUp with the turn power-up.
    float TurnSpeedForScore(int score, bool turnPowerUp) const;
    // u/s by the mode, plus PropOfSpeedUp while the speed power-up runs.
    float MoveSpeed(GameMode mode, bool speedPowerUp) const;
    // Points the boosting player loses per full second: SpeedUpDeductionFactor * score, fractions kept
    // (the score is a float), at least 1 and at most SpeedUpDeductionMax.
    float BoostScoreLoss(float score) const;
    // s until a dead AI snake returns: segments / frame rate plus the mode's addend (Survival
    // AIRebornTimeInSurvival, team 2, else AIRebornTime). A target frame rate of 0 or below (the engine
    // runs as fast as it can) counts as FallbackFrameRate.
    float AIRebornDelay(int bodySegments, GameMode mode, int targetFrameRate) const;
    // The battle camera's target orthographic size for a snake of that scale.
    float CameraTargetSize(float snakeScale, bool visionPowerUp) const;
    // The camera size after one frame of zooming toward the target.
    float CameraZoomStep(float currentSize, float targetSize) const;
    // u across and down.
    float MapWidth() const { return static_cast<float>(MapHorizontalCount) * MapXScale; }
    float MapHeight() const { return static_cast<float>(MapVerticalCount) * MapYScale; }
    // Survival's shown remaining time: the phase's count-down minus the time spent in the phase.
    float SurvivalCountdown(bool safeAreaShown, float elapsedInPhase) const;
};

}  // namespace qk::main
