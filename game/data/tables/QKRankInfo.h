// The RankInfo table's row. One rank of the rank league, in ascending order (Id = rank level, the lookup key). Its
// columns are declared once, in the schema below.
#pragma once

#include <string>
#include <vector>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto RankInfoSchema = qk::MakeSchema("RankInfo", {
    {"RankLevel", qk::ColumnType::Int},
    {"RankName", qk::ColumnType::String},
    {"RankScore", qk::ColumnType::Int},
    {"RankMaxScore", qk::ColumnType::Int},
    {"OrdinaryReward", qk::ColumnType::String},
    {"AdvancedReward", qk::ColumnType::String},
    {"IsShow", qk::ColumnType::Bool},
    {"TicketsScore", qk::ColumnType::Int},
    {"StartMinScore", qk::ColumnType::Int},
    {"StartMaxScore", qk::ColumnType::Int},
    {"AddMinScore", qk::ColumnType::Int},
    {"AddMaxScore", qk::ColumnType::Int},
    {"RankAI1", qk::ColumnType::IntArray},
    {"RankAI2", qk::ColumnType::IntArray},
    {"RankAI3", qk::ColumnType::IntArray},
    {"RankAI4", qk::ColumnType::IntArray},
    {"RankAI5", qk::ColumnType::IntArray},
});

class QKRankInfo final : public qk::QKDataRow<RankInfoSchema> {
public:
    // Rank level of the player and of generated opponents; names the badge sprite.
    int RankLevel() const { return Int<"RankLevel">(); }
    // Not read.
    const std::string& RankName() const { return String<"RankName">(); }
    // League score at which the rank begins.
    int RankScore() const { return Int<"RankScore">(); }
    // League score at which the rank ends (the player's rank is the first row above).
    int RankMaxScore() const { return Int<"RankMaxScore">(); }
    // Reward list; its first item is granted on first reaching the rank.
    const std::string& OrdinaryReward() const { return String<"OrdinaryReward">(); }
    // Three season skin ids separated by '|' (read on row 3 only).
    const std::string& AdvancedReward() const { return String<"AdvancedReward">(); }
    // Not read.
    bool IsShow() const { return Bool<"IsShow">(); }
    // Not read.
    int TicketsScore() const { return Int<"TicketsScore">(); }
    // A generated opponent's starting score, inclusive lower bound.
    int StartMinScore() const { return Int<"StartMinScore">(); }
    // Exclusive upper bound of that starting score.
    int StartMaxScore() const { return Int<"StartMaxScore">(); }
    // A generated opponent's daily gain, inclusive lower bound.
    int AddMinScore() const { return Int<"AddMinScore">(); }
    // Exclusive upper bound of that daily gain.
    int AddMaxScore() const { return Int<"AddMaxScore">(); }
    // AI type weights (by AItypeInfo file order) for survival stages 0 and 1.
    const std::vector<int>& RankAI1() const { return IntArray<"RankAI1">(); }
    // The same for survival stage 2.
    const std::vector<int>& RankAI2() const { return IntArray<"RankAI2">(); }
    // The same for survival stage 3.
    const std::vector<int>& RankAI3() const { return IntArray<"RankAI3">(); }
    // The same for survival stage 4.
    const std::vector<int>& RankAI4() const { return IntArray<"RankAI4">(); }
    // The same for survival stages 5 and above.
    const std::vector<int>& RankAI5() const { return IntArray<"RankAI5">(); }

    // The AI type weights for a survival stage: RankAI1 for stages 0 and 1 (and below), RankAI2 to
    // RankAI4 for stages 2 to 4, RankAI5 from stage 5 on. Draw with DataDraws::WeightedIndex, which
    // gives -1 for weights that sum to nothing.
    const std::vector<int>& RankAI(int survivalStage) const;
    // The season's reward skin: the piece of AdvancedReward at (clearedSeasons modulo 3), read as an
    // integer; 0 (no skin) when that piece is missing, empty or not an integer, or clearedSeasons < 0.
    int SeasonRewardSkin(int clearedSeasons) const;
};

}  // namespace qk::main
