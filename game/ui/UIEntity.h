// An entity shown inside a form that carries UI entities (AttachEntityUI): it hangs under the form's
// rect, draws above the form's canvas, and leaves again with its drawing orders as they were.
#pragma once

#include <utility>
#include <vector>

#include "framework/core/Entity.h"
#include "framework/core/EntityData.h"
#include "runtime/engine/scene/Ref.h"

namespace engine {
class Canvas;
class Renderer;
}  // namespace engine

namespace qk::main {

class AttachEntityUI;

// The show payload: the form to show in (held by checked reference).
class UIEntityData : public qk::EntityData {
public:
    engine::Ref<AttachEntityUI> Parent;

    void Clear() override {
        EntityData::Clear();
        Parent.Reset();
    }
};

// Registered as "UIEntity"; UI entities with logic of their own derive through engine::Behaviour<Self,
// UIEntity>. Main thread only.
class UIEntity : public engine::Behaviour<UIEntity, qk::Entity> {
public:
    AttachEntityUI* ParentForm() const;
    // The sorting order added to the entity's canvases and particle renderers while it is attached.
    int AccumulatedOffset() const { return m_Offset; }

    // A form whose rect is inactive (closed, or gone) gets nothing: the entity hides itself on its first
    // update. Otherwise it moves under the form's rect, moves its objects to the "UI" layer, raises its
    // canvases and particle renderers by the sorting order of the nearest canvas above it, and joins the
    // form's list.
    void OnShow(EntityUserData userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // Back under its entity group's object, out of the form's list, hidden, with the sorting orders its
    // canvases and renderers had before it was attached.
    void Despawn();
    void OnHide(bool isShutdown, EntityUserData userData) override;

private:
    void Attach(AttachEntityUI& form);
    void RestoreOrders();

    engine::Ref<AttachEntityUI> m_Parent;
    int m_Offset = 0;
    bool m_HideNow = false;
    std::vector<std::pair<engine::Ref<engine::Canvas>, int>> m_CanvasOrders;      // as before the attach
    std::vector<std::pair<engine::Ref<engine::Renderer>, int>> m_RendererOrders;  // particle renderers
};

}  // namespace qk::main
