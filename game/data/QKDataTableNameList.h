// The names of the game's 41 data tables in load order, the order the preload procedure starts them in.
// A name is a row class without its "QK" prefix and the name of the table's asset files.
#pragma once

#include <array>
#include <string_view>

#include "game/data/DataRowTypes.h"

namespace qk::main {

class QKDataTableNameList {
public:
    // "ActivityInfo", "ActivitySignInInfo", "AItypeInfo", ..., "UIFormInfo", "UnlockFormInfo".
    static constexpr std::array<std::string_view, DataRowTypes::Count> DataTableNames = [] {
        std::array<std::string_view, DataRowTypes::Count> names{};
        for (std::size_t i = 0; i < names.size(); ++i) names[i] = DataTableSchemas[i].Name;
        return names;
    }();
};

}  // namespace qk::main
