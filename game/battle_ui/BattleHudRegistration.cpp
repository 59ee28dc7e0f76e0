// Registration of the HUD (form 104) and its buff icon (form 105).
#include "game/battle_ui/BattleHudRegistration.h"

#include "game/battle_ui/BattleForm.h"
#include "game/battle_ui/BuffIconItem.h"

namespace qk::main {

void RegisterBattleHudComponents(engine::ComponentRegistry& registry) {
    registry.Register<BattleForm>("BattleForm");
    registry.Register<BuffIconItem>("BuffIconItem");
}

}  // namespace qk::main
