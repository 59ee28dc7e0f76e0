// Which of the 32 object layers meet which: a symmetric 32x32 bit matrix, every pair meeting at first.
// Trigger pairs and overlap queries of the physics world both go through it.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

namespace engine {

class LayerCollisionMatrix {
public:
    static constexpr int LayerCount = 32;
    static constexpr bool IsLayer(int layer) { return layer >= 0 && layer < LayerCount; }

    // Layers are 0..31; other values are a programmer error (asserted in debug builds).
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;
    // Bit b set when `layer` meets layer b.
    std::uint32_t CollisionMask(int layer) const {
        assert(IsLayer(layer));
        return m_Rows[std::size_t(layer)];
    }

private:
    std::array<std::uint32_t, LayerCount> m_Rows = Everything();

    static constexpr std::array<std::uint32_t, LayerCount> Everything() {
        std::array<std::uint32_t, LayerCount> rows{};
        rows.fill(0xFFFFFFFFu);
        return rows;
    }
};

}  // namespace engine
