// Registration of the HUD (form 104), its buff icon (form 105), the tutorial (form 136) and the skin
// pop-ups between battles (forms 150, 162).
#include "game/battle_ui/BattleHudRegistration.h"

#include "game/battle_ui/BattleForm.h"
#include "game/battle_ui/BuffIconItem.h"
#include "game/battle_ui/GuideForm.h"
#include "game/battle_ui/TryUseForm.h"
#include "game/battle_ui/UnlockSkinForm.h"

namespace qk::main {

void RegisterBattleHudComponents(engine::ComponentRegistry& registry) {
    registry.Register<BattleForm>("BattleForm");
    registry.Register<BuffIconItem>("BuffIconItem");
    registry.Register<GuideForm>("GuideForm");
    registry.Register<TryUseForm>("TryUseForm");
    registry.Register<UnlockSkinForm>("UnlockSkinForm");
}

}  // namespace qk::main
