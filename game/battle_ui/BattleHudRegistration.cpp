// Registration of the battle's forms: the HUD (form 104), its buff icon (105) and its companion
// displays (the mini maps 103 and 170 with their circle masks, the live ranking 107, the team bars
// 144), the revive and time-up offers (111, 130), the leave dialog (151), the tutorial (136), the skin
// pop-ups between battles (150, 162), the results screen (112) and the victory splash (171).
#include "game/battle_ui/BattleHudRegistration.h"

#include "game/battle_ui/BackHomeForm.h"
#include "game/battle_ui/BattleForm.h"
#include "game/battle_ui/BuffIconItem.h"
#include "game/battle_ui/CountingForm.h"
#include "game/battle_ui/CountingWinForm.h"
#include "game/battle_ui/GuideForm.h"
#include "game/battle_ui/MiniMapCircle.h"
#include "game/battle_ui/MiniMapForm.h"
#include "game/battle_ui/MiniMapRoundForm.h"
#include "game/battle_ui/MiniRankingForm.h"
#include "game/battle_ui/RebornForm.h"
#include "game/battle_ui/TeamRankingForm.h"
#include "game/battle_ui/TimeUpForm.h"
#include "game/battle_ui/TryUseForm.h"
#include "game/battle_ui/UnlockSkinForm.h"

namespace qk::main {

void RegisterBattleHudComponents(engine::ComponentRegistry& registry) {
    registry.Register<BattleForm>("BattleForm");
    registry.Register<BuffIconItem>("BuffIconItem");
    registry.Register<RebornForm>("RebornForm");
    registry.Register<TimeUpForm>("TimeUpForm");
    registry.Register<BackHomeForm>("BackHomeForm");
    registry.Register<GuideForm>("GuideForm");
    registry.Register<TryUseForm>("TryUseForm");
    registry.Register<UnlockSkinForm>("UnlockSkinForm");
    registry.Register<MiniMapForm>("MiniMapForm");
    registry.Register<MiniMapRoundForm>("MiniMapRoundForm");
    registry.Register<MiniMapCircle>("MiniMapCircle");
    registry.Register<MiniRankingForm>("MiniRankingForm");
    registry.Register<TeamRankingForm>("TeamRankingForm");
    registry.Register<CountingForm>("CountingForm");
    registry.Register<CountingWinForm>("CountingWinForm");
}

}  // namespace qk::main
