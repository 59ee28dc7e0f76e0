// How loud a source is for its distance to the listener: linear roll-off from full at the listener
// to silence at the source's maximum distance, blended with plain 2D by the spatial blend.
#pragma once

#include <algorithm>

namespace engine {

// spatialBlend 0 ignores distance (gain 1), 1 is fully positional; distances in world units.
inline float SpatialGain(float spatialBlend, float distance, float maxDistance) {
    const float rolloff = maxDistance > 0.0f ? std::clamp(1.0f - distance / maxDistance, 0.0f, 1.0f) : 0.0f;
    return 1.0f - spatialBlend + spatialBlend * rolloff;
}

}  // namespace engine
