// The fly payloads taken from the reference pool, each with the next serial entity id.
#include "game/menus/UIEffectEntityData.h"

#include <utility>

#include "framework/core/EntityExtensionBase.h"
#include "framework/core/GameEntryBase.h"
#include "runtime/appfw/reference/ReferencePool.h"

namespace qk::main {
namespace {

// Fills the fields both payload classes share. T is named by the caller, so the pool hands out an
// object of that exact class.
template <class T>
T* Acquire(int typeId, engine::Vector3 pos, engine::Vector3 targetPos, int depth, bool burst) {
    T* data = appfw::ReferencePool::Acquire<T>();
    // The serial id is generated on each call, so a reused payload object doesn't keep the id of
    // its former entity.
    data->Fill(EntityExtensionBase::GenerateSerialId(GameEntryBase::Entity), typeId);
    data->SetPosition(pos);
    data->TargetPos = targetPos;
    data->Depth = depth;
    data->Burst = burst;
    return data;
}

}  // namespace

UIGoldEffectEntityData* UIGoldEffectEntityData::Create(int typeId, engine::Vector3 pos, engine::Vector3 targetPos,
                                                       int depth, bool burst) {
    return Acquire<UIGoldEffectEntityData>(typeId, pos, targetPos, depth, burst);
}

UIPropEffectEntityData* UIPropEffectEntityData::Create(int typeId, engine::Vector3 pos, engine::Vector3 targetPos,
                                                       int depth, bool burst, std::string icon, int type) {
    // Acquire sets only the inherited fields, so the icon path and goods id must be filled in here
    // before the payload is handed over. The path is taken by value and moved, which saves a
    // second string copy.
    UIPropEffectEntityData* data = Acquire<UIPropEffectEntityData>(typeId, pos, targetPos, depth, burst);
    data->Icon = std::move(icon);
    data->PropType = type;
    return data;
}

}  // namespace qk::main
