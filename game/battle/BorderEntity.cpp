// A wall's show (length, mask, collider, slot), its kill on head contact and its hide.
#include "game/battle/BorderEntity.h"

#include "game/battle/BaseCharacterEntity.h"
#include "game/battle/GameService.h"
#include "game/battle/SnakeContacts.h"
#include "game/battle/SnakeHeadColliderTrigger.h"
#include "game/data/entities/ArenaEntityData.h"
#include "game/sdk/SDKManager.h"
#include "runtime/engine/core/Log.h"
#include "runtime/engine/physics/BoxCollider2D.h"
#include "runtime/engine/render/SpriteRenderer.h"

namespace qk::main {
namespace {

// The transform's scale along the sprite's length axis; a flat one counts as 1 so sizes stay finite.
float LengthScale(const engine::Transform& transform) {
    const float scale = transform.LocalScale().y;
    return scale > 0.0f ? scale : 1.0f;
}

}  // namespace

int BorderEntity::GetIndex() const {
    if (!m_BorderEntityData) return -1;
    const bool positive = m_BorderEntityData->ReduceDirection > 0;
    if (m_BorderEntityData->Horizontal) return positive ? 0 : 1;
    return positive ? 2 : 3;
}

void BorderEntity::OnInit(EntityUserData userData) {
    Entity::OnInit(userData);
    srBorder = gameObject().GetComponent<engine::SpriteRenderer>();
    boxCollider = gameObject().GetComponent<engine::BoxCollider2D>();
    if (engine::Transform* mask = transform().Find("Mask")) srMask = mask->gameObject().GetComponent<engine::SpriteRenderer>();
    if (!srBorder || !boxCollider || !srMask)
        engine::Log::Error("BorderEntity: the wall template '" + EntityAssetName() +
                           "' lacks its picture, its box collider or the sprite of its child \"Mask\".");
}

void BorderEntity::OnShow(EntityUserData userData) {
    Entity::OnShow(userData);
    m_BorderEntityData = dynamic_cast<const BorderEntityData*>(GetEntityData());
    if (!m_BorderEntityData) {
        engine::Log::Error("BorderEntity: shown without wall data; the wall stays out of the battle service.");
        return;
    }
    const SDKManager& tuning = SDKManager::Instance();
    const bool horizontal = m_BorderEntityData->Horizontal;
    MapCount = static_cast<float>(horizontal ? tuning.MapHorizontalCount : tuning.MapVerticalCount);
    const float length = (horizontal ? tuning.MapXScale : tuning.MapYScale) * MapCount;
    engine::SpriteRenderer* border = srBorder.Get();
    if (border) {
        border->SetSize({border->Size().x, length / LengthScale(transform())});
        if (engine::SpriteRenderer* mask = srMask.Get())
            mask->SetSize({mask->Size().x, offset + border->Size().y / LengthScale(mask->transform())});
        if (engine::BoxCollider2D* collider = boxCollider.Get()) collider->SetSize(border->Size());
    }
    GameService::Instance().Border[static_cast<std::size_t>(GetIndex())] = this;
}

void BorderEntity::OnHide(bool isShutdown, EntityUserData userData) {
    if (const int slot = GetIndex(); slot >= 0) {
        auto& held = GameService::Instance().Border[static_cast<std::size_t>(slot)];
        if (held.Get() == this) held = nullptr;
    }
    m_BorderEntityData = nullptr;
    Entity::OnHide(isShutdown, userData);
}

void BorderEntity::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag(SnakeContacts::HeadTag)) return;
    const SnakeHeadColliderTrigger* head = other.GetComponent<SnakeHeadColliderTrigger>();
    if (BaseCharacterEntity* snake = head ? head->GetOwner() : nullptr) snake->Dead();
}

}  // namespace qk::main
