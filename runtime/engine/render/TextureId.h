// Checked handle of a texture owned by a render backend: a slot index plus the slot's generation, so a
// handle kept after its texture was destroyed is rejected instead of drawing whatever took the slot.
#pragma once

#include <cstdint>

namespace engine {

struct TextureId {
    std::uint32_t index = 0;       // slot + 1; 0 means "no texture"
    std::uint32_t generation = 0;  // must match the slot's current generation to be alive

    constexpr bool IsNone() const { return index == 0; }
    constexpr bool operator==(const TextureId&) const = default;
};

}  // namespace engine
