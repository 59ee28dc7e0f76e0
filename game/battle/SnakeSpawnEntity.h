// The marker shown where a snake appears. The entity show helpers name this logic class; its behaviour
// joins it with the battle world.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

class SnakeSpawnEntity : public engine::Behaviour<SnakeSpawnEntity, qk::Entity> {};

}  // namespace qk::main
