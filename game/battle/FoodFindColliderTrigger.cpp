// Eating through the food finder.
#include "game/battle/FoodFindColliderTrigger.h"

#include "framework/core/QKDebug.h"
#include "framework/core/QKObjectExtension.h"
#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/ContactOwners.h"
#include "game/battle/PropsData.h"
#include "game/battle/PropsEntity.h"
#include "runtime/engine/physics/Collider2D.h"

namespace qk::main {
// Turns a contact on the finder into a gain for the owning snake. SetOwner has to run first, since
// a contact without a living owner is dropped. The trigger handler then resolves the pickup,
// copies what it needs from its data, hands the gain to the snake by buff type and sends the
// pickup towards the finder.
void FoodFindColliderTrigger::SetOwner(BaseCharacterEntity& owner) {
    Owner = owner;
    if (gameObject().Layer() == 0) QKObjectExtension::SetLayerRecursively(transform(), FoodFinderLayer);
}

void FoodFindColliderTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    BaseCharacterEntity* owner = Owner.Get();
    if (!owner || owner->IsDead()) return;
    // Runs for every contact of a living owner, pickup or not, because the kind is checked
    // afterwards.
    owner->OnEat();
    if (!ContactOwners::Is<ContactKind::Pickup>(other)) return;
    mBuffEntity = ContactOwners::Find<ContactKind::Pickup>(other);
    const PropsEntity* pickup = mBuffEntity.Get();
    const PropsData* data = pickup ? pickup->mPropsData : nullptr;
    if (!data) {
        QKDebug::Error("该buff身上没有找到BuffEntity");
        return;
    }
    // Copied out: what the snake does with its gain may hide pickups.
    const int buffId = data->BuffID;
    const int scoreFactor = data->ScoreFactor;
    switch (data->BuffType) {
        case BuffType::Skill: owner->EatProp(buffId); break;
        case BuffType::Coin:
            QKDebug::Log("碰到了金币", "FFCC00");
            owner->GetCoin();
            break;
        case BuffType::Food: owner->EatFood(buffId, static_cast<float>(scoreFactor)); break;
        default: return;  // an unknown kind stays where it is
    }
    // Both handles are asked again because the gain may have hidden the pickup or ended the owner;
    // the raw owner pointer is used only if the handle still yields it.
    if (PropsEntity* eaten = mBuffEntity.Get(); eaten && Owner.Get() == owner)
        eaten->EatDead(owner->GetFoodFinderTrans().Position());
    mBuffEntity.Reset();
}

}  // namespace qk::main
