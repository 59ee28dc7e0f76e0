// Making pickups, keeping the index from entity id to pickup with each registered pickup's colliders
// bound to it, and hiding pickups whether shown or still loading.
#include "game/battle/PropsMgr.h"

#include <string>
#include <utility>

#include "framework/core/GameEntryBase.h"
#include "game/battle/ContactOwners.h"
#include "game/battle/EntityShows.h"
#include "game/battle/PropsEntity.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/math/Random.h"

namespace qk::main {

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

void PropsMgr::AddPropsEntity(int key, PropsEntity& entity) {
    if (mPropsDic.try_emplace(key, entity).second)
        ContactOwners::Bind<ContactKind::Pickup>(entity.gameObject(), &entity);
}

void PropsMgr::ReserveIndex(int entries) {
    // The pool keeps the blocks of freed nodes for later ones: a map of that many nodes filled and
    // dropped leaves the room behind.
    PropsIndex scratch{&mIndexMemory};
    for (int i = 0; i < entries; ++i) scratch.try_emplace(i);
}

PropsEntity* PropsMgr::GetPropsEntity(int id) const {
    const auto it = mPropsDic.find(id);
    return it != mPropsDic.end() ? it->second.Get() : nullptr;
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
    // Off the index before the hide, so that a creator that asks again from its unbind notice finds
    // nothing to hide.
    Forget(*entity);
    if (const auto it = mPropsDic.find(key); it != mPropsDic.end()) Unregister(it);
    if (entities && entities->HasEntity(entity->EntityId())) entities->HideEntity(entity->EntityId());
}

void PropsMgr::Forget(const PropsEntity& entity) {
    if (const auto it = mPropsDic.find(entity.EntityId()); it != mPropsDic.end() && it->second.Id() == entity.Id())
        Unregister(it);
}

void PropsMgr::Unregister(PropsIndex::iterator entry) {
    if (PropsEntity* pickup = entry->second.Get())
        ContactOwners::Bind<ContactKind::Pickup>(pickup->gameObject(), nullptr);
    mPropsDic.erase(entry);
}

void PropsMgr::CleanmPropsDic() {
    for (auto entry = mPropsDic.begin(); entry != mPropsDic.end();) Unregister(entry++);
}

}  // namespace qk::main
