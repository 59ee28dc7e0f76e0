// The show helper of the battle HUD's flying coin.
#pragma once

namespace appfw {
class EntityComponent;
}

namespace qk::main {

class BattleGoldEffectEntityData;

// Each answers the payload's entity id, or 0 when the show was refused (EntityExtension.h).
namespace EntityExtension {

int ShowBattleGoldEntity(appfw::EntityComponent& entityComponent, BattleGoldEffectEntityData* data);

}  // namespace EntityExtension
}  // namespace qk::main
