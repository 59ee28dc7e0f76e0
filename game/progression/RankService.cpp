// The league state's lazy read and the survival AI weights of the player's rank level.
#include "game/progression/RankService.h"

#include "game/data/ConstantDataKey.h"
#include "game/data/GameTables.h"
#include "game/data/SavedRecordStore.h"
#include "game/data/tables/QKRankInfo.h"

namespace qk::main {

void RankService::Init() {
    if (init) return;
    init = true;
    RankData stored;
    if (SavedRecordStore::LoadRegistered(Constant::DataKey::RankData, stored) == RecordLoad::Read) {
        mRankData = std::move(stored);
    } else {
        mRankData.PlayerData.CurrRank = 1;
    }
}

std::vector<int> RankService::GetAIType(int state) {
    Init();
    for (const QKRankInfo* row : GameTables::Rows<QKRankInfo>())
        if (row->RankLevel() == mRankData.PlayerData.CurrRank) return row->RankAI(state);
    return {0, 0, 0, 0, 0, 0, 100};
}

}  // namespace qk::main
