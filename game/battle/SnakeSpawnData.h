// The show payload of a spawn marker: where a snake appears, how big the marker is and how long the
// snake's body takes to grow.
#pragma once

#include "framework/core/EntityData.h"
#include "runtime/engine/math/Vector3.h"

namespace qk::main {

// Taken from the framework's reference pool by Create; owned by the marker from show to hide.
class SnakeSpawnData : public qk::EntityData {
public:
    static constexpr int SpawnMarkerTypeId = 10001;

    int Scale = 0;      // uniform scale in x and y, a whole number
    float Time = 0.0f;  // s the marker stands before it shrinks (at most 2 are waited)

    // A new serial id of that type at `pos`; the scale is truncated to a whole number.
    static SnakeSpawnData* Create(int typeId, engine::Vector3 pos, float scale, float time);

    void Clear() override {
        EntityData::Clear();
        Scale = 0;
        Time = 0.0f;
    }
};

}  // namespace qk::main
