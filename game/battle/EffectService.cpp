// The battle's death effects and floating score numbers.
#include "game/battle/EffectService.h"

namespace qk::main {

void EffectService::ShowSnakeDie(engine::Vector3, float) {}

void EffectService::ShowNum(std::string_view, engine::Vector3, float) {}

}  // namespace qk::main
