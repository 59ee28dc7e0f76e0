// The show payloads of the arena: a map tile, a straight wall of the square arena and the round wall of
// the survival mode, each with its fixed entity type.
#pragma once

#include "game/data/entities/SnakeEntityData.h"
#include "runtime/engine/math/Vector3.h"

namespace qk::main {

// Taken from the framework's reference pool with a new serial id; owned by the entity from show to hide.
class MapEntityData : public qk::EntityData {
public:
    static constexpr int MapTileTypeId = 1001;

    int mOwnId = 0;  // the tile's slot in the player's tile array

    static MapEntityData* Create(int ownId, engine::Vector3 position);

    void Clear() override {
        EntityData::Clear();
        mOwnId = 0;
    }
};

class BorderEntityData : public SnakeEntityData {
public:
    static constexpr int SquareWallTypeId = 4001;

    bool Horizontal = false;  // the wall lies along the x axis
    int ReduceDirection = 0;  // the direction the wall moves in when the area shrinks

    static BorderEntityData* Create(bool horizontal, int reduceDirection);

    void Clear() override {
        SnakeEntityData::Clear();
        Horizontal = false;
        ReduceDirection = 0;
    }
};

class BorderRoundEntityData : public SnakeEntityData {
public:
    static constexpr int RoundWallTypeId = 4002;

    int ReduceDirection = 0;

    static BorderRoundEntityData* Create(int reduceDirection);

    void Clear() override {
        SnakeEntityData::Clear();
        ReduceDirection = 0;
    }
};

}  // namespace qk::main
