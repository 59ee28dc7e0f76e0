// A goods icon flying across the home screens to its counter. The entity show helpers name this logic
// class; its behaviour joins it with the home screens.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

class UIPropEffectEntity : public engine::Behaviour<UIPropEffectEntity, qk::Entity> {};

}  // namespace qk::main
