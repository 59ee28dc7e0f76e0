// The faces and tails a battle's roster can show, loaded ahead while the loading screen is up, so that
// an entry first shown in play (a rebirth) reads and builds no template.
#pragma once

#include <memory>
#include <span>

#include "game/battle/FakeAIData.h"

namespace engine {
class Transform;
}

namespace qk::main {

// Idle face and tail instances of every animated skin among the AI entries, as many of each as entries
// wear it but no more than `liveSnakes`, parked in near's scene.
void ReserveRosterLooks(engine::Transform& near, std::span<const std::shared_ptr<FakeAIData>> entries, int liveSnakes);

}  // namespace qk::main
