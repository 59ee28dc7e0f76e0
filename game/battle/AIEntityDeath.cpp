// A computer snake's death and the rebirth the roster schedules for it.
#include "game/battle/AIEntity.h"
#include "game/battle/FakeAIData.h"
#include "game/battle/FakeAIManager.h"
#include "game/battle/GameService.h"
#include "game/battle/BattleTuning.h"
#include "runtime/engine/time/Time.h"

namespace qk::main {

void AIEntity::Dead() {
    if (m_Dead) return;
    // The longer the body, the longer its food trail takes: the delay counts one frame per segment.
    const int segments = Body().Count();
    BaseCharacterEntity::Dead();
    const FakeAIData* roster = Roster();
    if (FakeAIManager* manager = FakeAIManager::Instance; manager && roster) {
        const float delay = BattleTuning::Instance().AIRebornDelay(segments, mGameMode, engine::Time::TargetFrameRate());
        if (mGameMode == GameMode::TeamMode)
            manager->TeamRebornAI(roster->ID, delay);
        else
            manager->RebornAI(roster->ID, delay);
    }
    GameService::Instance().RemoveSnake(*this);
}

}  // namespace qk::main
