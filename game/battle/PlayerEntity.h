// The player's snake in battle: steered by the joystick direction of the battle services, with the
// player's score multipliers, coins, ducks and power-up upgrades.
#pragma once

#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/MapTileWindow.h"
#include "runtime/appfw/event/EventComponent.h"

namespace qk::main {

class MapEntity;
}  // namespace qk::main

namespace qk {
class QKEventArgs;
}

namespace qk::main {

// Main thread only. While shown it is GameService::Player.
class PlayerEntity : public engine::Behaviour<PlayerEntity, BaseCharacterEntity> {
public:
    float m_CurrentScore = 0.0f;             // points gained since this snake was last shown
    float m_RunitmeUIScoreHintTimer = 0.0f;  // s since the last floating score number
    int m_RuntimeUIScoreHint = 0;            // points gathered for the next floating number
    bool m_CanShowUIScoreHint = true;
    float mEatTime = 0.0f;                   // s until the eating sound may play again

    // ---- Kills, streaks and the survival win
    static constexpr float KillStreakWindow = 5.0f;  // s from one kill to the next of a streak
    static constexpr int KillStreakLength = 3;       // kills that make a streak
    bool isWinSurvival = false;     // the survival battle is won: the update stops
    bool mKillCountDown = false;    // a kill streak is open
    float mKillCountDownTime = 0.0f;  // s left in the streak window
    int mMontinuityKill = 0;        // kills in the current streak

    // Gains are multiplied (x5 with score x5, +2 in the time-limit mode, at least x1); losses are not.
    void AddScore(float score, bool showHint) override;
    void EatFood(int foodID, float scoreFactor) override;
    void GetCoin() override;
    void EatProp(int propID) override;
    void AddDuck() override;
    void Dead() override;
    void AddKillCount() override;

    // ---- Tile window around the head (CurIndexPos, mMapIdDict, mMapDict)
    MapTileWindow m_MapWindow;

    void InitMap();
    void CheckMap(bool refreshMap);
    // The battle camera changed the window size: the window is laid out again.
    void ChangeMapNums();
    // The tile logic in that window slot, or null.
    MapEntity* GeyMapEntity(int mapId) const;

    void OnShow(EntityUserData userData) override;
    void OnHide(bool isShutdown, EntityUserData userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

protected:
    bool IsPlayerSnake() const override { return true; }
    void CountFood(int foodID) override;
    // 1.5 s later: the survival result, or the revive offer unless the results are open.
    void OnBodyTurnedToFood() override;
    void OnExpressionPlayed(ExpressionSceneType type) override;
    void StartPropEffect(int propID) override;
    void EndPropEffect(int propID) override;

private:
    // The worn skin (a team's in the team mode), its face or the chosen one, or the chosen eyes and mouth.
    void ShowLooks();
    // Notice 7001: "RefreshBuff" shows the map buffs of every tile in the window.
    void OnMapBuffNotice(appfw::EventSender sender, const QKEventArgs& e);
    // In survival: the entry's rank is the roster's size; the last one left wins.
    void CheckSurvivalWin();
    // While boosting, every full second costs clamp(0.1 % of the score, 1, SpeedUpDeductionMax) points.
    void PayBoostCost(float deltaSeconds);
    void StepKillStreak(float deltaSeconds);
    // A new life: no streak open, not won.
    void ResetKillsAndWin();

    engine::Vector2 m_SteerDirection{0.0f, 1.0f};  // the last joystick direction that was not zero
    int m_ExpressionId = 0;  // face id used
};

}  // namespace qk::main
