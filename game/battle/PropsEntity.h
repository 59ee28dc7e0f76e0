// A pickup on the map: food, a power-up buff or a dropped coin. The entity show helpers name this logic
// class; its behaviour joins it with the battle world.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

class PropsEntity : public engine::Behaviour<PropsEntity, qk::Entity> {};

}  // namespace qk::main
