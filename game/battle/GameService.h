// The battle's shared state: the chosen mode, whether a battle runs and the snakes may move, the live
// snakes and walls, the counters the screens keep between battles, the survival state, and the rules
// several screens share (coins for kills and places, the AI type of a new AI snake, where the results
// go, which music plays).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "framework/core/Singleton.h"
#include "game/battle/BattleSession.h"
#include "game/data/GameMode.h"
#include "runtime/engine/math/Vector2.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class BaseCharacterEntity;
class BorderEntity;
class BorderRoundEntity;
class PlayerEntity;
class QKAItypeInfo;
class QKTestAIInfo;
class UGuiForm;
struct FakeAIData;
enum class UIFormId : int;

enum class SafeType { Wait = 0, Warm = 1, Danger = 2 };
// A start bonus bought with an ad in mode selection.
enum class StartGameBuff { None = 1, StartBig = 2, MoreTime = 3, BetterVision = 4 };

// Created on first use, lives for the run, nothing of it is saved. Main thread only; every part of
// the battle reads and writes the fields directly. The music plays through the registered sound
// component; without one nothing plays. The home screens register themselves while they are open
// (the battle world does not know their forms), so that GetPos answers where their buttons sit.
class GameService : public Singleton<GameService> {
public:
    // The mode chosen last; kept between battles.
    GameMode CurrentMode() const { return mCurrentMode; }
    // Stores the mode, sends the mode's analytics event (with "game_event" = "1") and takes the
    // test-AI rows of the mode from the table.
    void SetCurrentMode(GameMode value);

    bool IsInGame = false;  // a battle is running: set by a mode's InitGame, cleared by its DisposeGame
    bool CanMove = false;   // the snakes may move: set and cleared by the screens
    int PlayerGameNum = 0;  // finished battles since start
    int ShowTryUseNum = 0;  // PlayerGameNum when a skin trial was last offered
    int ShowTryUseFrequency = 6;  // battles between two skin-trial offers
    StartGameBuff mStartGameBuff = StartGameBuff::None;
    int CurrentDeadTimes = 0;  // player deaths in this battle; the revive price grows with it
    int ResurrectionType = 0;  // 1 after a revive by the free button or an ad
    bool IsShowGoldEffect = false;  // the event home screen's coin display reads and clears it
    // The player's team's place 1..3 by the team sums (tied teams share the better place), kept by
    // the roster; 0 from the build of a battle until its first count.
    int mTeamRank = 0;
    // The battle being played or last played: its token, clock and once-only reward booking. The
    // loading screen begins one when the snakes may first move (BeginBattle).
    BattleSession Battle;
    void BeginBattle();
    // Whole seconds since the current battle began, on the engine's unscaled clock; 0 before any.
    int BattleSeconds() const;

    // The square walls, each in its slot while shown, and survival's round border.
    std::array<engine::Ref<BorderEntity>, 4> Border;
    engine::Ref<BorderRoundEntity> RoundBorder;

    // The live battle: the player's snake (empty while none is shown), the joystick's direction and
    // every live snake by entity id. Checked handles: a snake can be pooled while a screen still asks.
    engine::Ref<PlayerEntity> Player;
    bool IsPlayerDead = true;
    engine::Vector3 MoveDir;
    std::map<int, engine::Ref<BaseCharacterEntity>> mSnakesEntity;

    // Snakes add themselves when shown and remove themselves when they die or are hidden. Adding an id
    // that is already there keeps the first entry; removing an unknown snake changes nothing.
    void AddSnake(BaseCharacterEntity& snake);
    void RemoveSnake(BaseCharacterEntity& snake);

    // All four walls are shown (the AI snakes avoid walls only then).
    bool HasBorder() const;

    // Coins for kills: 5 each in survival, else 3.
    int GetKillGold(int kill) const;
    // Coins for the final place (team mode has its own scale).
    int GetRankingGold(int rank) const;
    // Coins for the team's place.
    static int GetTeamRankGold(int rank);

    // Every AI type row in table order into `rows` (replacing what it held, keeping its storage), looked
    // up at each call: valid until the tables are reloaded.
    static void AIInfos(std::vector<const QKAItypeInfo*>& rows);
    // The test-AI rows of the current mode in table order (ascending Score): the ids are taken when the
    // mode is set, the rows looked up at each call.
    std::vector<const QKTestAIInfo*> TestAIInfos() const;

    // The AI type row id of a new AI snake outside survival and team mode: by the live player's score
    // band of the mode's test-AI rows, else by Weight0. Draws through engine::Random.
    int GetRandomAIID();
    // The same for a given player score (none: no live player snake).
    int RandomAIIdForScore(std::optional<int> playerScore);
    // Survival: by the rank league's weights for the current stage.
    int GetSurvivalRandomAIID();
    // Team mode: by WeightTeam.
    int GetTeamRandomAIId();

    // Ends the match for the player: the extra-time and revive offers close, the camera stops
    // following, a rank of 0 or less becomes 100, and the results open (the winning ones for survival's
    // rank 1) with the shared entry as user data; each of those forms clears CanMove when it opens, so
    // that the AI snakes and the roster's tick stand still under it. A null entry is logged and nothing
    // happens.
    void ShowResultForm(const std::shared_ptr<FakeAIData>& data);
    // The tutorial's end: a live player snake's score carries over to the next battle.
    void GuideFinish();
    void SetStartGameBuff(StartGameBuff buff) { mStartGameBuff = buff; }
    // Where a feature button sits on the open home screen (the ordinary one first, else the event-period
    // one); zero for an id without a button and while no home screen is open.
    engine::Vector3 GetPos(UIFormId formId) const;

    // The world position of a home screen's button for a feature's form id; zero for an id it lacks.
    using ButtonPosition = std::function<engine::Vector3(UIFormId formId)>;
    // A home screen registers itself when it opens and leaves when it closes; the event-period home
    // screen registers as such. Checked references: a form that is gone reads as not registered.
    void RegisterHomeScreen(UGuiForm& form, ButtonPosition position, bool eventPeriod = false);
    // Nothing unless that form is the one registered.
    void UnregisterHomeScreen(const UGuiForm& form);
    // A home screen (either one) is open.
    bool HasHomeScreen() const;
    engine::Ref<UGuiForm> mHomeform;      // the open home screen
    engine::Ref<UGuiForm> mActivityForm;  // the open event-period home screen

    // Survival state, reset by the survival mode at every battle start.
    int SurvivalStage = 0;  // 0 before the first safe area is announced
    int CurrentMapWidth = 0;   // tiles
    int CurrentMapHeight = 0;  // tiles
    engine::Vector2 CurrentMapCenterPos;  // world units
    float SurviverTimeDown = 0.0f;  // seconds to the next survival event
    SafeType SafeWaitType = SafeType::Wait;

    // The main procedure's start-up set-up: snakes held, the first results restart offers a skin trial.
    void Init() {
        CanMove = false;
        PlayerGameNum = ShowTryUseFrequency;
        ShowTryUseNum = 0;
    }

    // The Value of parameter row id; "" without the row (or before the tables are loaded).
    static std::string GetParamValue(int id);

    // Music 1001 while the seasonal event 112 runs, else 1000.
    void PlayHomeMusic();
    // Music 1001 in the event mode, else 1000.
    void PlayBattleMusic();
    void StopMusic();
    // The battle music while the battle form is open, else the home music.
    void PlayMusic();

private:
    // The AI type row drawn by weight, one weight per row in table order: the first row when no weight
    // is positive, the last for an index past the rows; 0 (logged) without AI type rows.
    static int DrawAITypeId(std::span<const int> weights);

    GameMode mCurrentMode = GameMode::Endless;
    std::vector<int> mTestAIInfos;  // row ids
    std::vector<decltype(mSnakesEntity)::node_type> mSpareSnakeNodes;  // entries of removed snakes, for the next shown
    ButtonPosition m_HomePosition;      // of mHomeform
    ButtonPosition m_ActivityPosition;  // of mActivityForm
};

}  // namespace qk::main
