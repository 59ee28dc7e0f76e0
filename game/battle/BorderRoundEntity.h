// The round wall of the survival mode's safe area. The entity show helpers name this logic class; its
// behaviour joins it with the battle world.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

class BorderRoundEntity : public engine::Behaviour<BorderRoundEntity, qk::Entity> {};

}  // namespace qk::main
