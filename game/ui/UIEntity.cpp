// Attaching a UI entity to its form (parent, layer, drawing orders) and undoing it.
#include "game/ui/UIEntity.h"

#include <algorithm>

#include "framework/core/EntityExtensionBase.h"
#include "framework/core/GameEntryBase.h"
#include "framework/core/QKObjectExtension.h"
#include "game/ui/AttachEntityUI.h"
#include "runtime/appfw/entity/EntityComponent.h"
#include "runtime/engine/render/ParticleEffect.h"
#include "runtime/engine/scene/LayerMask.h"
#include "runtime/engine/ui/Canvas.h"
#include "runtime/engine/ui/RectTransform.h"

namespace qk::main {

// Null before an attach, after OnHide, and once the form is gone.
AttachEntityUI* UIEntity::ParentForm() const { return m_Parent.Get(); }

void UIEntity::OnShow(EntityUserData userData) {
    qk::Entity::OnShow(userData);
    const auto* data = dynamic_cast<const UIEntityData*>(GetEntityData());
    // A payload of another type, an empty parent and a form without a rect all end as a null rect,
    // and so take the same path as an inactive form.
    AttachEntityUI* form = data ? data->Parent.Get() : nullptr;
    engine::RectTransform* rect = form ? form->rectTransform() : nullptr;
    if (!rect || !rect->gameObject().ActiveInHierarchy()) {
        // Not from inside the show the entity component is still making.
        m_HideNow = true;
        return;
    }
    Attach(*form);
}

void UIEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    qk::Entity::OnUpdate(elapseSeconds, realElapseSeconds);
    if (!m_HideNow) return;
    // Cleared before the request, so that one refused show leads to one hide request.
    m_HideNow = false;
    if (appfw::EntityComponent* entities = GameEntryBase::Entity) EntityExtensionBase::HideEntity(*entities, *this);
}

// Joins the form's hierarchy and list, then raises the drawing orders. With the nearest canvas at
// 20300, a particle effect at 2 is recorded as 2 and moved to 20302; RestoreOrders later puts it
// back to 2.
void UIEntity::Attach(AttachEntityUI& form) {
    m_Parent = &form;
    engine::Transform& parent = form.rectTransform()->transform();
    transform().SetParent(&parent, false);
    // The search starts at the form's rect, not at this entity, so the entity's own canvases can't
    // be taken for the one above. Without a canvas the offset is 0.
    const engine::Canvas* above = parent.gameObject().GetComponentInParent<engine::Canvas>(true);
    const int offset = above ? above->SortingOrder() : 0;
    m_Offset += offset;
    form.AttachEntity().emplace_back(this);
    const int uiLayer = engine::LayerMask::NameToLayer("UI");
    // A negative index means that there is no layer of that name; the objects then keep their
    // layers.
    if (uiLayer >= 0) QKObjectExtension::SetLayerRecursively(transform(), uiLayer);
    std::vector<engine::ParticleEffect*> particles;
    gameObject().GetComponentsInChildren(true, particles);
    for (engine::ParticleEffect* particle : particles) {
        // Recorded before the raise, since the old order can't be read back afterwards.
        m_RendererOrders.emplace_back(particle, particle->SortingOrder());
        particle->SetSortingOrder(particle->SortingOrder() + offset);
    }
    std::vector<engine::Canvas*> canvases;
    gameObject().GetComponentsInChildren(true, canvases);
    for (engine::Canvas* canvas : canvases) {
        m_CanvasOrders.emplace_back(canvas, canvas->SortingOrder());
        canvas->SetSortingOrder(canvas->SortingOrder() + offset);
    }
}

// Writes back the recorded values instead of subtracting m_Offset, so shifts made since the
// attach, such as those of UGuiForm::OnDepthChanged, are undone too. Emptying the lists makes a
// second call harmless, which matters because both Despawn and OnHide call this.
void UIEntity::RestoreOrders() {
    // Objects destroyed since the attach read as null and are skipped.
    for (const auto& [canvas, order] : m_CanvasOrders)
        if (engine::Canvas* live = canvas.Get()) live->SetSortingOrder(order);
    for (const auto& [renderer, order] : m_RendererOrders)
        if (engine::Renderer* live = renderer.Get()) live->SetSortingOrder(order);
    m_CanvasOrders.clear();
    m_RendererOrders.clear();
    m_Offset = 0;
}

void UIEntity::Despawn() {
    appfw::EntityComponent* entities = GameEntryBase::Entity;
    if (entities) {
        if (engine::Transform* groupRoot = entities->GetEntityGroupTransform(EntityId()))
            transform().SetParent(groupRoot, false);
    }
    if (AttachEntityUI* form = m_Parent.Get()) {
        std::vector<engine::Ref<UIEntity>>& list = form->AttachEntity();
        // Erases from the form's own vector, which invalidates iterators into it: a loop over
        // AttachEntity() that despawns its entries must run over a copy.
        std::erase_if(list, [this](const engine::Ref<UIEntity>& entry) { return entry.Get() == this; });
    }
    RestoreOrders();
    // The hide is requested last, when the entity has already left the form and has its own orders
    // back.
    if (entities && Available()) EntityExtensionBase::HideEntity(*entities, *this);
}

void UIEntity::OnHide(bool isShutdown, EntityUserData userData) {
    // Also covers an entity hidden without Despawn, which would otherwise carry the raised orders
    // into its next show.
    RestoreOrders();
    m_Parent.Reset();
    // Drops a hide still waiting for OnUpdate, so that it can't hit a later show of the same
    // entity.
    m_HideNow = false;
    qk::Entity::OnHide(isShutdown, userData);
}

}  // namespace qk::main
