// The game's pool component for the battle's body segments, on the start-up scene object
// "Customs/Pool" and reached as GameEntry::Pool. The segment pool itself comes with the snake body.
#pragma once

#include "runtime/engine/scene/Component.h"

namespace qk::main {

class PoolComponent : public engine::Behaviour<PoolComponent> {};

}  // namespace qk::main
