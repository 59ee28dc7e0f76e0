// The payloads of pickups, their decorations, spawn markers and battle effects: taken from the reference
// pool with a new serial id (an effect may be given its id), and a pickup's once-only notice to its creator.
#include <utility>

#include "framework/core/EntityExtensionBase.h"
#include "framework/core/GameEntryBase.h"
#include "game/battle/EffectData.h"
#include "game/battle/NumberData.h"
#include "game/battle/PropEffectData.h"
#include "game/battle/PropsData.h"
#include "game/battle/SnakeSpawnData.h"
#include "runtime/appfw/reference/ReferencePool.h"

namespace qk::main {
namespace {

template <class T>
T* AcquireWithSerialId(int typeId) {
    T* data = appfw::ReferencePool::Acquire<T>();
    data->Fill(EntityExtensionBase::GenerateSerialId(GameEntryBase::Entity), typeId);
    return data;
}

}  // namespace

PropsData* PropsData::Create(int buffId, FoodBirthType birthType, main::BuffType buffType, engine::Vector3 pos,
                             UnbindCallback onUnbind, float scale, int scoreFactor, bool skipScale) {
    PropsData* data = AcquireWithSerialId<PropsData>(PickupTypeId);
    data->SetPosition(pos);
    data->OnUnbind = std::move(onUnbind);
    data->BuffID = buffId;
    data->BirthType = birthType;
    data->BuffType = buffType;
    data->mScale = scale;
    data->ScoreFactor = scoreFactor;
    data->SkipScale = skipScale;
    return data;
}

PropEffectData* PropEffectData::Create(int parentID, int typeId) {
    PropEffectData* data = AcquireWithSerialId<PropEffectData>(typeId);
    data->SetParentEntityId(parentID);
    return data;
}

SnakeSpawnData* SnakeSpawnData::Create(int typeId, engine::Vector3 pos, float scale, float time) {
    SnakeSpawnData* data = AcquireWithSerialId<SnakeSpawnData>(typeId);
    data->SetPosition(pos);
    data->Scale = static_cast<int>(scale);
    data->Time = time;
    return data;
}

EffectData* EffectData::Create(int entityId, int typeId, engine::Transform* parent, engine::Vector3 pos,
                               engine::Vector3 scale, bool loop) {
    EffectData* data = appfw::ReferencePool::Acquire<EffectData>();
    data->Fill(entityId, typeId);
    data->mParent = parent;
    data->SetPosition(pos);
    data->mScale = scale;
    data->mLoop = loop;
    return data;
}

NumberData* NumberData::Create(int typeId, engine::Transform* parent, std::string_view hintStr, engine::Vector3 pos,
                               float times) {
    NumberData* data = AcquireWithSerialId<NumberData>(typeId);
    data->mParent = parent;
    data->HintStr = hintStr;
    data->WorldPos = pos;
    data->Times = times;
    return data;
}

void PropsData::Unbind(bool removeData) {
    // Dropped before the call, so that a creator that hides the pickup from its handler hears nothing more.
    UnbindCallback onUnbind = std::exchange(OnUnbind, nullptr);
    if (onUnbind) onUnbind(Id(), removeData);
}

void PropsData::Clear() {
    SnakeEntityData::Clear();
    OnUnbind = nullptr;
    BuffID = 0;
    BirthType = FoodBirthType::FromMap;
    ScoreFactor = 1;
    BuffType = main::BuffType::Food;
    SkipScale = false;
}

}  // namespace qk::main
