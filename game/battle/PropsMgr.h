// The pickup manager: makes pickups, indexes every shown one by entity id and binds its colliders to it,
// so that a touched collider leads to its pickup; the battle clean-up forgets them all.
#pragma once

#include <map>
#include <memory_resource>

#include "framework/core/QKInstance.h"
#include "game/battle/PropsData.h"
#include "runtime/engine/math/Vector3.h"
#include "runtime/engine/scene/Ref.h"

namespace qk::main {

class PropsEntity;

// Created on first use and kept for the run; main thread only. The pickups are owned by the framework's
// entity component. The index holds only shown pickups (a pickup takes itself off it when it is hidden,
// whoever hides it) by checked handle, so an object freed with its pool or scene reads as gone rather
// than dangling. A pickup leads a contact to itself (ContactOwners, kind Pickup) exactly while it is
// in the index. Pointers handed out are valid until the next hide.
class PropsMgr : public QKInstance<PropsMgr> {
public:
    using PropsIndex = std::pmr::map<int, engine::Ref<PropsEntity>>;

    // Shows a new pickup (type 7100, new serial id) at (pos.x, pos.y, a fresh random z in [0, 1]) and
    // answers its entity id at once; the pickup registers itself when the framework has it ready. 0
    // when the show was refused (no entity component or entity row; logged by the show helper).
    int AddProps(int proid, FoodBirthType birthType, BuffType buffType, engine::Vector3 pos,
                 PropsData::UnbindCallback onUnbind, float scale, int scoreFactor, bool skipScale);

    // Registers a shown pickup by id and binds its colliders to it; an id already present keeps its
    // first pickup.
    void AddPropsEntity(int key, PropsEntity& entity);

    // The shown pickup, or null (unknown id, or the pickup is gone).
    PropsEntity* GetPropsEntity(int id) const;

    // Hides pickup `key` (`entity` when given, else the one registered under the key) and takes it off
    // the index. A pickup still loading has its load cancelled, so that it never appears; an id
    // that is neither shown nor loading changes nothing.
    void HidePropsEntity(int key, PropsEntity* entity);

    // Room in the index's pooled blocks for `entries` more pickups than it holds now, made while the
    // battle loads.
    void ReserveIndex(int entries);

    // Forgets every pickup (index emptied, contact owners dropped, nothing hidden): the battle clean-up.
    void CleanmPropsDic();

    // Every registered pickup in ascending id order, for the battle summary (position, BuffID and
    // BuffType of each); an entry whose object has been freed reads as an empty handle.
    const PropsIndex& Props() const { return mPropsDic; }

    // A pickup being hidden takes itself off the index (whoever hid it), when it is the one registered.
    void Forget(const PropsEntity& entity);

private:
    friend class QKInstance<PropsMgr>;
    PropsMgr() = default;
    // Off the index; a pickup still there no longer leads contacts to itself.
    void Unregister(PropsIndex::iterator entry);

    // The index nodes come from pooled blocks, so that steady churn of pickups allocates nothing here.
    std::pmr::unsynchronized_pool_resource mIndexMemory;
    PropsIndex mPropsDic{&mIndexMemory};  // by entity id
};

}  // namespace qk::main
