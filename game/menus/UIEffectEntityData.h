// The show payloads of the coins and goods icons that fly across the home screens: whether they burst
// out first, where they fly to, and the depth of the form they belong to.
#pragma once

#include <string>

#include "framework/core/EntityData.h"
#include "runtime/engine/math/Vector3.h"

namespace qk::main {

// Taken from the framework's reference pool with a new serial id and the caller's type id (8001 for
// coins); owned by the entity from show to hide.
class UIGoldEffectEntityData : public qk::EntityData {
public:
    bool Burst = false;
    engine::Vector3 TargetPos;  // world position the icon flies to
    int Depth = 0;              // depth of the form it belongs to

    // Position: the start, a local position under the entity group's root.
    static UIGoldEffectEntityData* Create(int typeId, engine::Vector3 pos, engine::Vector3 targetPos, int depth,
                                          bool burst);

    void Clear() override {
        EntityData::Clear();
        Burst = false;
        TargetPos = {};
        Depth = 0;
    }
};

class UIPropEffectEntityData : public UIGoldEffectEntityData {
public:
    std::string Icon;  // sprite path of the goods icon
    int PropType = 0;  // goods id

    static UIPropEffectEntityData* Create(int typeId, engine::Vector3 pos, engine::Vector3 targetPos, int depth,
                                          bool burst, std::string icon, int type);

    void Clear() override {
        UIGoldEffectEntityData::Clear();
        Icon.clear();
        PropType = 0;
    }
};

}  // namespace qk::main
