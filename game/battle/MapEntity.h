// One map tile of the battle arena, shown around the player's snake and moved as it travels. The entity
// show helpers name this logic class; its behaviour joins it with the battle world.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

class MapEntity : public engine::Behaviour<MapEntity, qk::Entity> {};

}  // namespace qk::main
