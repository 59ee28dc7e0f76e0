// The window of map tiles the player's snake keeps centred on its head.
#include "game/battle/PlayerEntity.h"

namespace qk::main {

void PlayerEntity::InitMap() {}

void PlayerEntity::CheckMap(bool) {}

void PlayerEntity::ChangeMapNums() {}

MapEntity* PlayerEntity::GeyMapEntity(int) const { return nullptr; }

}  // namespace qk::main
