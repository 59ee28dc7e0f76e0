// The results screen's booking of a finished battle in the player's progress: time played, experience,
// score-unlock progress, best score, game counters, the coins (or the event's ducks), the battle task
// and the statistics. The league change is booked by the league panel.
#include "framework/core/Saturating.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/GameService.h"
#include "game/battle_ui/CountingForm.h"
#include "game/progression/PlayerService.h"
#include "game/progression/PropService.h"
#include "game/progression/QKPlayerDataManager.h"
#include "game/progression/TaskService.h"

namespace qk::main {
namespace {

constexpr int kBattleExperience = 1;
constexpr int kScoreStatistic = 5;
constexpr int kBestScoreStatistic = 6;
constexpr int kBattleSecondsStatistic = 10;

void CountGame(PlayerService& player, GameMode mode) {
    player.userData.mPlayGameNums = SaturatingAdd(player.userData.mPlayGameNums, 1);
    switch (mode) {
        case GameMode::Endless: player.AddGamesPlayed(); break;
        case GameMode::TimeLimit: player.AddTimeLimitGamesPlayed(); break;
        case GameMode::Survival: player.AddSurvivalGamesPlayed(); break;
        case GameMode::TeamMode: player.AddTeamGamesPlayed(); break;
        case GameMode::SpeedMode: player.AddSpeedGamesPlayed(); break;
        case GameMode::ActivityMode: player.SaveUserData(); break;
    }
}

}  // namespace

void CountingForm::Book(const FakeAIData& entry) {
    const GameMode mode = GameService::Instance().CurrentMode();
    PlayerService& player = PlayerService::Instance();
    TaskService& tasks = TaskService::Instance();
    player.SaveGamesTime(gameDuration);
    player.AddExp(kBattleExperience);
    tasks.RefreshUnlockSkinData(entry.Score);
    player.SetBestScore(entry.Score);
    CountGame(player, mode);
    if (mode == GameMode::ActivityMode) {
        PropService::Instance().AddProp(PropService::EventCurrency, ratio * entry.ActivityProp1);
    } else {
        PropService::Instance().AddProp(PropService::Coins, reward.allGold);
    }
    tasks.RefreshTaskProgress(TaskService::EventBattleFinished, 1);
    tasks.SaveSevenDayTaskData();
    QKPlayerDataManager& statistics = QKPlayerDataManager::Instance();
    statistics.AddValue(kScoreStatistic, entry.Score);
    statistics.AddValue(kBestScoreStatistic, entry.Score);
    statistics.AddValue(kBattleSecondsStatistic, gameDuration);
    statistics.SaveData();
}

}  // namespace qk::main
