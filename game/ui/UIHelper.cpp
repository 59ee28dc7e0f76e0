// The name draw: the table copied once, then one uniform index per name.
#include "game/ui/UIHelper.h"

#include "framework/core/QKDebug.h"
#include "game/data/DataDraws.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKNameInfo.h"

namespace qk::main {

std::string UIHelper::GetPlayerNameWithRandom() {
    if (mRandomNameList.empty()) {
        for (const QKNameInfo* row : GameTables::Rows<QKNameInfo>()) mRandomNameList.push_back(row->Name());
    }
    const std::string* name = DataDraws::UniformItem(mRandomNameList);
    if (!name) {
        QKDebug::Error("UIHelper.GetPlayerNameWithRandom: the name table has no rows; the opponent has no name.");
        return {};
    }
    return *name;
}

}  // namespace qk::main
