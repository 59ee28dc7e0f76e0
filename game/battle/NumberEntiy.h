// A floating score number of the battle. The entity show helpers name this logic class; its behaviour joins
// it with the battle world.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

class NumberEntiy : public engine::Behaviour<NumberEntiy, qk::Entity> {};

}  // namespace qk::main
