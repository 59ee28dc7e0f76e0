// The home and battle music: the track chosen by the running seasonal event and by the mode, played
// through the sound helpers.
#include "game/battle/GameService.h"

#include "framework/core/GameEntryBase.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/data/GameTables.h"
#include "game/data/SoundExtension.h"
#include "game/data/tables/QKParamInfo.h"
#include "game/event/ActivityService.h"

namespace qk::main {
namespace {

constexpr int kMusic = 1000;
constexpr int kEventMusic = 1001;
constexpr int kEventWithOwnHomeMusic = 112;

void PlayMusic(int musicId) {
    if (GameEntryBase::Sound) SoundExtension::PlayMusic(*GameEntryBase::Sound, musicId);
}

}  // namespace

void GameService::AddSnake(BaseCharacterEntity& snake) { mSnakesEntity.try_emplace(snake.EntityId(), snake); }

void GameService::RemoveSnake(BaseCharacterEntity& snake) {
    const auto it = mSnakesEntity.find(snake.EntityId());
    if (it != mSnakesEntity.end() && it->second.Get() == &snake) mSnakesEntity.erase(it);
}

std::string GameService::GetParamValue(int id) {
    const QKParamInfo* row = GameTables::Find<QKParamInfo>(id);
    return row ? row->Value() : std::string();
}

void GameService::PlayHomeMusic() {
    PlayMusic(ActivityService::Instance().GetShowActivityId() == kEventWithOwnHomeMusic ? kEventMusic : kMusic);
}

void GameService::PlayBattleMusic() { PlayMusic(CurrentMode == GameMode::ActivityMode ? kEventMusic : kMusic); }

void GameService::StopMusic() {
    if (GameEntryBase::Sound) SoundExtension::StopMusic(*GameEntryBase::Sound);
}

}  // namespace qk::main
