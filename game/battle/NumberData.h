// The show payload of a floating score number. The entity show helpers take it; its fields join it with the
// battle world.
#pragma once

#include "framework/core/EntityData.h"

namespace qk::main {

// Taken from the framework's reference pool; owned by the entity from show to hide.
class NumberData : public qk::EntityData {};

}  // namespace qk::main
