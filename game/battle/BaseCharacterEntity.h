// The one snake class behind the player's snake, the computer snakes, the home-screen snake and the
// showcase snake. Its state, motion, body and power-ups join it with the battle world.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

// Abstract: concrete snakes derive through engine::Behaviour<Self, BaseCharacterEntity>.
class BaseCharacterEntity : public qk::Entity {
protected:
    BaseCharacterEntity() = default;
    BaseCharacterEntity(const BaseCharacterEntity& other) = default;
};

}  // namespace qk::main
