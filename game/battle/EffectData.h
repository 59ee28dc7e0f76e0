// The show payload of a battle effect and of a snake's death effect: where it stands, what it hangs under,
// its size and whether it loops.
#pragma once

#include "framework/core/EntityData.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

// Taken from the framework's reference pool by Create; owned by the entity from show to hide.
class EffectData : public qk::EntityData {
public:
    static constexpr int SnakeDieTypeId = 10002;

    engine::Ref<engine::Transform> mParent;  // none: the effect stands in the world
    engine::Vector3 mScale = engine::Vector3::One();
    bool mLoop = false;

    static EffectData* Create(int entityId, int typeId, engine::Transform* parent, engine::Vector3 pos,
                              engine::Vector3 scale, bool loop);

    void Clear() override {
        EntityData::Clear();
        mParent.Reset();
        mScale = engine::Vector3::One();
        mLoop = false;
    }
};

}  // namespace qk::main
