// The show payload of a battle effect and of a snake's death effect. The entity show helpers take it; its
// fields join it with the battle world.
#pragma once

#include "framework/core/EntityData.h"

namespace qk::main {

// Taken from the framework's reference pool; owned by the entity from show to hide.
class EffectData : public qk::EntityData {};

}  // namespace qk::main
