// Checked handle of one trigger shape of a PhysicsWorld2D: a slot index plus the slot's generation, so
// a handle kept after its shape was destroyed is refused instead of reaching the shape that reuses it.
#pragma once

#include <cstdint>

namespace engine {

struct TriggerShapeId {
    std::uint32_t Index = 0;       // slot number; meaningful only with a non-zero generation
    std::uint32_t Generation = 0;  // 0 is "no shape"; the world never hands out generation 0

    constexpr bool IsValid() const { return Generation != 0; }
    friend constexpr bool operator==(TriggerShapeId, TriggerShapeId) = default;
};

}  // namespace engine
