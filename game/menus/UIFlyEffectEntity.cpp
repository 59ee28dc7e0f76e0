// The flying icons' show over the home screen, their drawing order and their hide.
#include "game/menus/UIFlyEffectEntity.h"

#include "framework/core/GameEntryBase.h"
#include "framework/ui/UIUtils.h"
#include "game/battle/GameService.h"
#include "game/menus/UIEffectEntityData.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/render/ParticleEffect.h"
#include "runtime/engine/render/SpriteRenderer.h"
#include "runtime/engine/ui/CanvasScaler.h"
#include "runtime/tween/TransformTweens.h"

namespace qk::main {

void UIFlyEffectEntity::OnInit(EntityUserData userData) {
    Entity::OnInit(userData);
    m_Parts = FlyIconParts::Find(*this);
}

void UIFlyEffectEntity::OnShow(EntityUserData userData) {
    Entity::OnShow(userData);
    mData = TakeData();
    // Either home screen counts: the event-period one asks for flights too.
    if (!mData || !GameService::Instance().HasHomeScreen()) {
        CloseEntity();
        return;
    }
    if (const engine::CanvasScaler* scaler = GameEntryBase::CanvasScaler.Get())
        transform().SetLocalScale(scaler->transform().LocalScale());
    m_Parts.SetSortingOrders(mData->Depth + RendererOrder);
    engine::SpriteRenderer* icon = m_Parts.Icon.Get();
    if (icon) UIUtils::ReplaceSpriteRendererInAtlas(icon, IconSprite(), false);
    if (engine::ParticleEffect* trail = m_Parts.Trail.Get()) trail->Play();
    StartSequence(Fly());
    if (icon) {
        icon->transform().SetLocalScale(IconSize());
        icon->gameObject().SetActive(true);
    }
}

engine::Sequence UIFlyEffectEntity::Fly() {
    CloseEntity();
    co_return;
}

void UIFlyEffectEntity::CloseEntity() {
    // Stopped first, so that nothing steps the flight while the hide runs.
    StopAllSequences();
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (entities && entities->HasEntity(EntityId())) entities->HideEntity(EntityId());
}

void UIFlyEffectEntity::OnHide(bool isShutdown, EntityUserData userData) {
    // A pooled instance must not carry a flight into its next show.
    StopAllSequences();
    tween::KillTweens(transform());
    Entity::OnHide(isShutdown, userData);
    m_Parts.SetSortingOrders(RendererOrder);
    if (engine::SpriteRenderer* icon = m_Parts.Icon.Get()) icon->SetSortingOrder(IconOrder);
    mData = nullptr;
}

engine::SpriteRenderer* UIFlyEffectEntity::Icon() const { return m_Parts.Icon.Get(); }

}  // namespace qk::main
