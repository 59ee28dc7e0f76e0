// The TestAIInfo table's row. One score band choosing the type of a new AI snake: only the current game mode's rows
// are used, in file order, ascending in Score.
#pragma once

#include <vector>

#include "framework/datatable/QKDataRow.h"

namespace qk::main {

inline constexpr auto TestAIInfoSchema = qk::MakeSchema("TestAIInfo", {
    {"GameMode", qk::ColumnType::Int},
    {"Score", qk::ColumnType::Int},
    {"AiTypeWeight", qk::ColumnType::IntArray},
});

class QKTestAIInfo final : public qk::QKDataRow<TestAIInfoSchema> {
public:
    // The GameMode value the row serves.
    int GameMode() const { return Int<"GameMode">(); }
    // Score bound of the band.
    int Score() const { return Int<"Score">(); }
    // AI type weights by AItypeInfo file order.
    const std::vector<int>& AiTypeWeight() const { return IntArray<"AiTypeWeight">(); }
};

}  // namespace qk::main
