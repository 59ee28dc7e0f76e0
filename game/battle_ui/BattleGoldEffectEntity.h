// The event-item coin that flies to the battle form's counter. The entity show helpers name this logic
// class; its behaviour joins it with the battle screens.
#pragma once

#include "framework/core/Entity.h"

namespace qk::main {

class BattleGoldEffectEntity : public engine::Behaviour<BattleGoldEffectEntity, qk::Entity> {};

}  // namespace qk::main
