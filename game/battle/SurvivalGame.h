// The last-snake-standing mode: its battle start resets the survival state (stage 0, the whole map as
// the safe area), every restart also redraws the mini map, and while the snakes move a cycle of stages
// announces a smaller safe area, shrinks the border toward it and begins the next stage.
#pragma once

#include <cstddef>

#include "game/battle/GameBase.h"
#include "runtime/engine/math/Vector2.h"

namespace qk::main {

class SurvivalGame final : public GameBase {
public:
    static constexpr int MiniMapNotificationId = 7002;

    GameMode GetGameMode() const override { return GameMode::Survival; }

    // Survival state back to stage 0, the whole map the safe area around its centre, then the base start.
    void InitGame() override;
    // The base update, then (while the snakes may move) the stage cycle: announce the next safe area
    // SafeAreaShowCountDown s into the cycle, shrink from SafeAreaReduceCountDown s for
    // SafeAreaReduceTime s, then the next cycle; meanwhile the roster is culled toward the stage's
    // target. After the survival table's last stage nothing more is announced, culling stops and the
    // stage number holds at the last stage (the AI score and type choices read it).
    void Update(float elapseSeconds, float realElapseSeconds) override;

    // Roster size above which stage 0 culls (the player's entry included).
    static constexpr std::size_t OpeningRosterLimit = 90;

    float SurvivalTime = 0.0f;      // seconds since the current cycle began, counted while snakes move
    bool isShowSafeArea = false;    // the next safe area of this cycle is announced
    bool isBeginReduce = false;     // the border of this cycle is shrinking
    engine::Vector2 targetMapCenterPos;  // world units
    float AiReduceCountDown = 0.0f;      // seconds to the next culling decision
    int survivalGameInfo = 0;            // survival row id of the announced stage; 0: none
    bool isLastStagePassed = false;      // the table has no row for the next stage

protected:
    // Announces the stage's safe area: a square of the row's size inside the current one, drawn
    // uniformly; the round border and the mini map hear it.
    void ShowSafeArea(float width, float height);
    void UpdateCountdown();
    // One culling decision when its countdown has run out, then the countdown runs on by dt.
    void UpdateCulling(float dt);

    // ReStart: InitGame, then "MiniMapRefreshData" at once.
    void OnBattleEventArgs(appfw::EventSender sender, const appfw::GameEventArgs& args) override;
};

}  // namespace qk::main
