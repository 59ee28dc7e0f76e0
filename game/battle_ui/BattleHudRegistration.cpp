// Registration of the battle forms' logic: the HUD (form 104) and its buff icon (form 105), the results
// screen (form 112) and the victory splash (form 171).
#include "game/battle_ui/BattleHudRegistration.h"

#include "game/battle_ui/BattleForm.h"
#include "game/battle_ui/BuffIconItem.h"
#include "game/battle_ui/CountingForm.h"
#include "game/battle_ui/CountingWinForm.h"

namespace qk::main {

void RegisterBattleHudComponents(engine::ComponentRegistry& registry) {
    registry.Register<BattleForm>("BattleForm");
    registry.Register<BuffIconItem>("BuffIconItem");
    registry.Register<CountingForm>("CountingForm");
    registry.Register<CountingWinForm>("CountingWinForm");
}

}  // namespace qk::main
