// The battle rules several screens share: coins for kills and places, and the AI type drawn for a new
// AI snake by mode, player score, survival stage or team.
#include <algorithm>
#include <span>
#include <vector>

#include "framework/core/QKDebug.h"
#include "game/battle/GameService.h"
#include "game/battle/PlayerEntity.h"
#include "game/data/DataDraws.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKAItypeInfo.h"
#include "game/data/tables/QKTestAIInfo.h"
#include "game/progression/RankService.h"

namespace qk::main {
namespace {

// The AI type rows in table order, and one column of their weights, refilled at each draw into lists
// kept from draw to draw (main thread only), so that an AI snake's rebirth allocates nothing.
const std::vector<const QKAItypeInfo*>& AITypeRows() {
    static std::vector<const QKAItypeInfo*> rows;
    GameService::AIInfos(rows);
    return rows;
}
template <class Column>
std::span<const int> AITypeColumn(Column column) {
    static std::vector<int> weights;
    weights.clear();
    for (const QKAItypeInfo* row : AITypeRows()) weights.push_back(column(*row));
    return weights;
}

}  // namespace

int GameService::GetKillGold(int kill) const { return kill * (mCurrentMode == GameMode::Survival ? 5 : 3); }

int GameService::GetRankingGold(int rank) const {
    if (mCurrentMode == GameMode::TeamMode) {
        if (rank < 1) return 10;
        if (rank > 3) return 8;
        constexpr int kTeamPlaceGold[] = {30, 25, 20};
        return kTeamPlaceGold[rank - 1];
    }
    if (rank == 1) return 60;
    struct Band {
        int below;
        int gold;
    };
    constexpr Band kBands[] = {{10, 50}, {20, 40}, {40, 30}, {60, 20}, {80, 10}};
    for (const Band& band : kBands)
        if (rank < band.below) return band.gold;
    return 0;
}

int GameService::GetTeamRankGold(int rank) {
    if (rank == 1) return 20;
    return rank == 2 ? 15 : 10;
}

void GameService::AIInfos(std::vector<const QKAItypeInfo*>& rows) {
    rows.clear();
    if (const appfw::DataTable<QKAItypeInfo>* table = GameTables::Table<QKAItypeInfo>()) table->GetAllDataRows(rows);
}

std::vector<const QKTestAIInfo*> GameService::TestAIInfos() const {
    std::vector<const QKTestAIInfo*> rows;
    for (int id : mTestAIInfos)
        if (const QKTestAIInfo* row = GameTables::Find<QKTestAIInfo>(id)) rows.push_back(row);
    return rows;
}

int GameService::DrawAITypeId(std::span<const int> weights) {
    const std::vector<const QKAItypeInfo*>& rows = AITypeRows();
    if (rows.empty()) {
        QKDebug::Error("GameService: the AI type table has no rows; the AI snake gets type 0.");
        return 0;
    }
    const int index = std::max(DataDraws::WeightedIndex(weights), 0);
    return rows[std::min(static_cast<std::size_t>(index), rows.size() - 1)]->Id();
}

int GameService::GetRandomAIID() {
    const PlayerEntity* player = Player.Get();
    return RandomAIIdForScore(player ? std::optional<int>(static_cast<int>(player->m_Score)) : std::nullopt);
}

int GameService::RandomAIIdForScore(std::optional<int> playerScore) {
    // The mode's rows are looked up one by one, not listed: the first one found, and the band of the
    // greatest threshold below the score (a score equal to a threshold is still in the band below it).
    const QKTestAIInfo* first = nullptr;
    const QKTestAIInfo* band = nullptr;
    if (playerScore)
        for (const int id : mTestAIInfos)
            if (const QKTestAIInfo* row = GameTables::Find<QKTestAIInfo>(id)) {
                if (!first) first = row;
                if (row->Score() < *playerScore) band = row;
            }
    if (!first) return DrawAITypeId(AITypeColumn([](const QKAItypeInfo& row) { return row.Weight0(); }));
    if (*playerScore <= first->Score()) return DrawAITypeId({});  // nothing drawn: the first row
    return DrawAITypeId(band->AiTypeWeight());
}

int GameService::GetSurvivalRandomAIID() { return DrawAITypeId(RankService::Instance().GetAIType(SurvivalStage)); }

int GameService::GetTeamRandomAIId() {
    return DrawAITypeId(AITypeColumn([](const QKAItypeInfo& row) { return row.WeightTeam(); }));
}

}  // namespace qk::main
