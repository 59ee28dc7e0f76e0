// A snake's death: the sequence, the kill count and the body turned into food.
#include "game/battle/BaseCharacterEntity.h"

namespace qk::main {

void BaseCharacterEntity::Dead() { m_Dead = true; }

void BaseCharacterEntity::AddKillCount() { ++KillCount; }

void BaseCharacterEntity::HideMyBody() {}

}  // namespace qk::main
