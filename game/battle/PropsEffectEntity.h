// The ring or glow a pickup shows while it carries a buff. The entity show helpers name this logic class;
// its behaviour joins it with the battle world.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

class PropsEffectEntity : public engine::Behaviour<PropsEffectEntity, qk::Entity> {};

}  // namespace qk::main
