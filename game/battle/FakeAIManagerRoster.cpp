// The roster's battles: building the entries, spawning and rebirth of snakes, placement and food trails.
#include "game/battle/FakeAIManager.h"

namespace qk::main {

void FakeAIManager::RebornAI(int, float) {}

void FakeAIManager::TeamRebornAI(int, float) {}

void FakeAIManager::SnakeTurnToFood(float, float, int, std::vector<engine::Vector3>) {}

}  // namespace qk::main
