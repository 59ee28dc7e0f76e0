// The show payload of a floating score number: its text, the world point it rises from, the UI object it
// is shown under and how far it flies.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/EntityData.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

// Taken from the framework's reference pool by Create (a new serial id); owned by the number from show
// to hide.
class NumberData : public qk::EntityData {
public:
    static constexpr int NumberTypeId = 8002;

    engine::Ref<engine::Transform> mParent;  // the UI object the number is shown under (the battle HUD)
    std::string HintStr;
    engine::Vector3 WorldPos;  // world point it starts from
    float Times = 1.0f;        // size factor of its flight

    static NumberData* Create(int typeId, engine::Transform* parent, std::string_view hintStr, engine::Vector3 pos,
                              float times);

    void Clear() override {
        EntityData::Clear();
        mParent.Reset();
        HintStr.clear();
        WorldPos = {};
        Times = 1.0f;
    }
};

}  // namespace qk::main
