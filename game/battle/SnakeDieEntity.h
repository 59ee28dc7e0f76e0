// The effect of a snake's death. The entity show helpers name this logic class; its behaviour joins it with
// the battle world.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

class SnakeDieEntity : public engine::Behaviour<SnakeDieEntity, qk::Entity> {};

}  // namespace qk::main
