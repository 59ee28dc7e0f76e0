// Which layers look for partners in a step: the fewest shapes whose layers cover every pair of present
// layers that meet. Shapes on other layers are only found, so pairs such as food with food cost nothing.
#pragma once

#include <array>
#include <cstdint>

#include "runtime/engine/physics/LayerCollisionMatrix.h"

namespace engine {

class LayerCover {
public:
    using Counts = std::array<std::uint32_t, LayerCollisionMatrix::LayerCount>;

    // Bit n set: shapes on layer n look for partners. Every meeting pair of layers that both hold
    // shapes has at least one of its layers chosen; a layer that meets itself is always chosen.
    // Chosen again only when the matrix or the present layers change, or a layer's count has halved
    // or doubled since.
    std::uint32_t Choose(const LayerCollisionMatrix& matrix, const Counts& shapesPerLayer);
    // The last choice (0 before the first): what the next Choose returns unless something above
    // changed, so that a step can sort its seekers out before it has counted the layers.
    std::uint32_t Current() const { return m_Cover; }

private:
    bool StillFits(const LayerCollisionMatrix& matrix, const Counts& counts) const;
    // Every subset when few layers are in question, else greedy by pairs covered per shape.
    static std::uint32_t Cheapest(const Counts& neighbours, std::uint32_t present, const Counts& counts);

    Counts m_Rows{};    // the matrix at the last choice
    Counts m_Counts{};  // the counts at the last choice
    std::uint32_t m_Cover = 0;
    bool m_Chosen = false;
};

}  // namespace engine
