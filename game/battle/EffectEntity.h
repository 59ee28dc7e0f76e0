// A one-shot battle effect. The entity show helpers name this logic class; its behaviour joins it with the
// battle world.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

class EffectEntity : public engine::Behaviour<EffectEntity, qk::Entity> {};

}  // namespace qk::main
