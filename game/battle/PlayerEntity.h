// The player's snake in battle. The entity show helpers name this logic class; its behaviour joins it with
// the battle world.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

class PlayerEntity : public engine::Behaviour<PlayerEntity, qk::Entity> {};

}  // namespace qk::main
