// A simulated opponent's snake in battle: turns toward its wanted direction, moves, and takes power-ups
// without the player's multipliers and upgrades.
#pragma once

#include "game/battle/BaseCharacterEntity.h"

namespace qk::main {

// Main thread only. Its steering (moveDirection) is set by the computer snake's scans.
class AIEntity : public engine::Behaviour<AIEntity, BaseCharacterEntity> {
public:
    static constexpr float TeamScoreFactor = 4.0f;

    // Every change is multiplied by 4 in the team mode; otherwise unchanged.
    void AddScore(float score, bool showHint) override;
    void EatProp(int propID) override;
    // The base death, then the roster brings a snake back after a delay.
    void Dead() override;

    void OnShow(EntityUserData userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

}  // namespace qk::main
