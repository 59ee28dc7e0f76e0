// What an overlap query keeps: a layer mask and whether triggers count. Every collider of this engine
// is a trigger, so a filter that leaves triggers out finds nothing.
#pragma once

#include <cstdint>

namespace engine {

struct ContactFilter2D {
    bool UseTriggers = true;                // false: triggers are left out (that is, everything)
    bool UseLayerMask = false;              // false: every layer is kept
    std::uint32_t LayerMask = 0xFFFFFFFFu;  // bit n keeps layer n; read only with UseLayerMask

    // The mask and UseLayerMask together, as callers mean when they give a mask.
    void SetLayerMask(std::uint32_t mask) {
        LayerMask = mask;
        UseLayerMask = true;
    }
    bool KeepsLayer(int layer) const { return !UseLayerMask || (LayerMask >> layer & 1u) != 0; }
};

}  // namespace engine
