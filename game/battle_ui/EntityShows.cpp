// The battle coin shown with its logic class in the "UI" group.
#include "game/battle_ui/EntityShows.h"

#include "game/battle_ui/BattleGoldEffectEntity.h"
#include "game/data/EntityExtension.h"
#include "game/data/entities/BattleGoldEffectEntityData.h"

namespace qk::main::EntityExtension {

int ShowBattleGoldEntity(appfw::EntityComponent& entityComponent, BattleGoldEffectEntityData* data) {
    return Show<BattleGoldEffectEntity>(entityComponent, UIGroup, data);
}

}  // namespace qk::main::EntityExtension
