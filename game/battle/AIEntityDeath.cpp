// A computer snake's death and the rebirth the roster schedules for it.
#include "game/battle/AIEntity.h"

namespace qk::main {

void AIEntity::Dead() { BaseCharacterEntity::Dead(); }

}  // namespace qk::main
