// A coin flying across the home screens to the coin counter. The entity show helpers name this logic class;
// its behaviour joins it with the home screens.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

class UIGoldEffectEntity : public engine::Behaviour<UIGoldEffectEntity, qk::Entity> {};

}  // namespace qk::main
