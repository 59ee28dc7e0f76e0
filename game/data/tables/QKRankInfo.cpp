// The rank row's guarded readings: the stage's weight array chosen by a clamped stage, and the season
// skin taken from the '|'-separated list without indexing past it or parsing a bad piece.
#include "game/data/tables/QKRankInfo.h"

#include "framework/datatable/CellRules.h"

namespace qk::main {

const std::vector<int>& QKRankInfo::RankAI(int survivalStage) const {
    if (survivalStage <= 1) return RankAI1();
    if (survivalStage == 2) return RankAI2();
    if (survivalStage == 3) return RankAI3();
    if (survivalStage == 4) return RankAI4();
    return RankAI5();
}

int QKRankInfo::SeasonRewardSkin(int clearedSeasons) const {
    constexpr int kSeasonSkins = 3;
    if (clearedSeasons < 0) return 0;
    std::string_view rest = AdvancedReward();
    for (int piece = clearedSeasons % kSeasonSkins; piece > 0; --piece) {
        const std::size_t bar = rest.find('|');
        if (bar == std::string_view::npos) return 0;
        rest.remove_prefix(bar + 1);
    }
    int skin = 0;
    return qk::ReadIntegerCell(rest.substr(0, rest.find('|')), skin) ? skin : 0;
}

}  // namespace qk::main
