// The player's snake's kills, streaks and death hand-off.
#include "game/battle/PlayerEntity.h"

namespace qk::main {

void PlayerEntity::Dead() { BaseCharacterEntity::Dead(); }

void PlayerEntity::AddKillCount() { BaseCharacterEntity::AddKillCount(); }

}  // namespace qk::main
