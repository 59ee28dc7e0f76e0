// The snake that roams the home screen. The entity show helpers name this logic class; its behaviour joins
// it with the battle world.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

class HomeSnakeEntity : public engine::Behaviour<HomeSnakeEntity, qk::Entity> {};

}  // namespace qk::main
