// The last-snake-standing mode: its battle start resets the survival state (stage 0, the whole map as
// the safe area), and every restart also redraws the mini map.
#pragma once

#include "game/battle/GameBase.h"
#include "runtime/engine/math/Vector2.h"

namespace qk::main {

class SurvivalGame final : public GameBase {
public:
    static constexpr int MiniMapNotificationId = 7002;

    GameMode GetGameMode() const override { return GameMode::Survival; }

    // Survival state back to stage 0, the whole map the safe area around its centre, then the base start.
    void InitGame() override;

    float SurvivalTime = 0.0f;      // seconds since the current cycle began, counted while snakes move
    bool isShowSafeArea = false;    // the next safe area of this cycle is announced
    bool isBeginReduce = false;     // the border of this cycle is shrinking
    engine::Vector2 targetMapCenterPos;  // world units
    float AiReduceCountDown = 0.0f;      // seconds to the next culling decision

protected:
    // ReStart: InitGame, then "MiniMapRefreshData" at once.
    void OnBattleEventArgs(appfw::EventSender sender, const appfw::GameEventArgs& args) override;
};

}  // namespace qk::main
