// The loading screen's atlas requests: the fixed ones every battle draws, then the reaction groups of
// the data table.
#include "game/battle/BattleAtlases.h"

#include <array>
#include <string_view>

#include "framework/ui/UIUtils.h"
#include "game/data/GameTables.h"
#include "game/data/tables/QKReactionGroupInfo.h"
#include "runtime/engine/assets/SpriteAtlas.h"

namespace qk::main {
namespace {

// By the names the battle's sprites ask for them under (UI atlases).
constexpr std::array<std::string_view, 8> EveryBattle = {"Snake_Body", "StaticFace_Eyes", "StaticFace_Mouth", "Map",
                                                         "Food",       "Prop",            "Battle",           "Common"};

// Loaded into the UI's atlas cache, where the battle's sprite requests find it.
void Request(std::string_view atlas) {
    UIUtils::ReplaceAtlas(atlas, [](const engine::SpriteAtlas&) {});
}

}  // namespace

void RequestBattleAtlases() {
    for (const std::string_view atlas : EveryBattle) Request(atlas);
    for (const QKReactionGroupInfo* row : GameTables::Rows<QKReactionGroupInfo>())
        if (!row->AssetPath().empty()) Request(row->AssetPath());
}

}  // namespace qk::main
