// The player's snake in battle. The entity show helpers name this logic class; its behaviour joins it with
// the battle world.
#pragma once

#include "game/battle/BaseCharacterEntity.h"

namespace qk::main {

class PlayerEntity : public engine::Behaviour<PlayerEntity, BaseCharacterEntity> {};

}  // namespace qk::main
