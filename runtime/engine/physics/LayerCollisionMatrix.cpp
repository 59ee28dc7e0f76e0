// The layer matrix's bit work; kept symmetric by writing both halves on every change.
// Read once per shape per physics step, so the lookups stay trivial.
#include "runtime/engine/physics/LayerCollisionMatrix.h"

#include <cassert>

namespace engine {

void LayerCollisionMatrix::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    assert(IsLayer(layerA) && IsLayer(layerB));
    const std::uint32_t bitA = 1u << layerA;
    const std::uint32_t bitB = 1u << layerB;
    if (ignore) {
        m_Rows[layerA] &= ~bitB;
        m_Rows[layerB] &= ~bitA;
    } else {
        m_Rows[layerA] |= bitB;
        m_Rows[layerB] |= bitA;
    }
}

bool LayerCollisionMatrix::GetIgnoreLayerCollision(int layerA, int layerB) const {
    assert(IsLayer(layerA) && IsLayer(layerB));
    return (m_Rows[layerA] & (1u << layerB)) == 0;
}

}  // namespace engine
