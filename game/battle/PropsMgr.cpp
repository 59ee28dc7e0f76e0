// Making pickups and keeping the two indexes that lead from an entity id or a touched scene object to
// its pickup, and hiding pickups whether shown or still loading.
#include "game/battle/PropsMgr.h"

#include <string>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "game/battle/EntityShows.h"
#include "game/battle/PropsEntity.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/math/Random.h"
#include "runtime/engine/scene/GameObject.h"

namespace qk::main {

PropsMgr::HashCode PropsMgr::HashCodeOf(const engine::GameObject& object) { return object.Id(); }

int PropsMgr::AddProps(int proid, FoodBirthType birthType, BuffType buffType, engine::Vector3 pos,
                       PropsData::UnbindCallback onUnbind, float scale, int scoreFactor, bool skipScale) {
    const engine::Vector3 placed(pos.x, pos.y, engine::Random::Value());
    PropsData* data =
        PropsData::Create(proid, birthType, buffType, placed, std::move(onUnbind), scale, scoreFactor, skipScale);
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (!entities) {
        engine::Log::Error("PropsMgr.AddProps: no entity component; pickup " + std::to_string(proid) + " not shown.");
        data->Recycle();
        return 0;
    }
    return EntityExtension::ShowPropEntity(*entities, data);
}

void PropsMgr::AddPropsEntity(int key, PropsEntity& entity) { mPropsDic.try_emplace(key, entity); }

void PropsMgr::SetPropsEntityHashCode(HashCode hashCode, int entityId) { mPropsHashCodeDic[hashCode] = entityId; }

PropsEntity* PropsMgr::GetPropsEntity(int id) const {
    const auto it = mPropsDic.find(id);
    return it != mPropsDic.end() ? it->second.Get() : nullptr;
}

PropsEntity* PropsMgr::GetPropsEntityByHashCode(HashCode hashCode) const {
    const auto it = mPropsHashCodeDic.find(hashCode);
    return it != mPropsHashCodeDic.end() ? GetPropsEntity(it->second) : nullptr;
}

void PropsMgr::HidePropsEntity(int key, PropsEntity* entity) {
    if (!entity) entity = GetPropsEntity(key);
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (!entity) {
        // Not shown yet: a pickup whose creator has let go of it must not appear later as an orphan that
        // nothing ever hides.
        if (entities && entities->IsLoadingEntity(key)) entities->HideEntity(key);
        return;
    }
    // Off the indexes before the hide, so that a creator that asks again from its unbind notice finds
    // nothing to hide.
    Forget(*entity);
    mPropsDic.erase(key);
    if (entities && entities->HasEntity(entity->EntityId())) entities->HideEntity(entity->EntityId());
}

void PropsMgr::Forget(const PropsEntity& entity) {
    const int id = entity.EntityId();
    if (const auto it = mPropsDic.find(id); it != mPropsDic.end() && it->second.Id() == entity.Id())
        mPropsDic.erase(it);
    const HashCode hashCode = HashCodeOf(entity.gameObject());
    if (const auto it = mPropsHashCodeDic.find(hashCode); it != mPropsHashCodeDic.end() && it->second == id)
        mPropsHashCodeDic.erase(it);
}

void PropsMgr::CleanmPropsDic() {
    mPropsDic.clear();
    mPropsHashCodeDic.clear();
}

}  // namespace qk::main
