// One straight wall of the square arena. The entity show helpers name this logic class; its behaviour joins
// it with the battle world.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

class BorderEntity : public engine::Behaviour<BorderEntity, qk::Entity> {};

}  // namespace qk::main
