// The show payload of the event-item coin that the battle form sends flying to its counter.
#pragma once

#include "framework/core/EntityData.h"
#include "runtime/engine/math/Vector3.h"

namespace qk::main {

// Taken from the framework's reference pool with a new serial id; owned by the entity from show to hide.
// The battle form sends type id 8001 from position zero with scale 1.5 and effect type 2.
class BattleGoldEffectEntityData : public qk::EntityData {
public:
    float Scale = 1.0f;
    engine::Vector3 TargetPos;  // world position the coin flies to
    int Depth = 0;              // depth of the form it belongs to
    int EffectType = 0;         // the effect's kind

    static BattleGoldEffectEntityData* Create(int typeId, engine::Vector3 position, engine::Vector3 targetPos,
                                              int depth, float scale, int type);

    void Clear() override {
        EntityData::Clear();
        Scale = 1.0f;
        TargetPos = {};
        Depth = 0;
        EffectType = 0;
    }
};

}  // namespace qk::main
