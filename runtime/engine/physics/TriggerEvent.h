// One trigger enter or exit between two shapes, as produced by PhysicsWorld2D::Step.
// A is the shape created first, so a pair always reads the same way round.
#pragma once

#include <cstdint>

#include "runtime/engine/physics/TriggerShapeId.h"

namespace engine {

enum class TriggerEventType : std::uint8_t { Enter, Exit };

struct TriggerEvent {
    TriggerEventType Type = TriggerEventType::Enter;
    TriggerShapeId ShapeA;  // may already be stale in an exit caused by destroying A
    TriggerShapeId ShapeB;
    std::uint64_t UserIdA = 0;  // the user ids as they were at the step
    std::uint64_t UserIdB = 0;
};

}  // namespace engine
