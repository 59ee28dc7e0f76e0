// The show payload of a spawn marker. The entity show helpers take it; its fields join it with the battle
// world.
#pragma once

#include "framework/core/EntityData.h"

namespace qk::main {

// Taken from the framework's reference pool; owned by the entity from show to hide.
class SnakeSpawnData : public qk::EntityData {};

}  // namespace qk::main
