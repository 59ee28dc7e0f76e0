// Registration of the HUD (form 104), its buff icon (form 105) and its companion displays: the mini
// maps (103, 170) with their circle masks, the live ranking (107) and the team bars (144).
#include "game/battle_ui/BattleHudRegistration.h"

#include "game/battle_ui/BattleForm.h"
#include "game/battle_ui/BuffIconItem.h"
#include "game/battle_ui/MiniMapCircle.h"
#include "game/battle_ui/MiniMapForm.h"
#include "game/battle_ui/MiniMapRoundForm.h"
#include "game/battle_ui/MiniRankingForm.h"
#include "game/battle_ui/TeamRankingForm.h"

namespace qk::main {

void RegisterBattleHudComponents(engine::ComponentRegistry& registry) {
    registry.Register<BattleForm>("BattleForm");
    registry.Register<BuffIconItem>("BuffIconItem");
    registry.Register<MiniMapForm>("MiniMapForm");
    registry.Register<MiniMapRoundForm>("MiniMapRoundForm");
    registry.Register<MiniMapCircle>("MiniMapCircle");
    registry.Register<MiniRankingForm>("MiniRankingForm");
    registry.Register<TeamRankingForm>("TeamRankingForm");
}

}  // namespace qk::main
